#pragma once
// A list of constellations as typed, on the command line (--constellation)
// and in the viewer's field: abbreviations separated by "," or blanks, such
// as "Ori,UMa" or "Ori UMa".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vazivirire1::chart {

// The abbreviations in the order typed; none when the text holds an empty
// item: nothing but blanks, or nothing between two commas or beside one at
// either end.
std::optional<std::vector<std::string>> SplitConstellationList(std::string_view text);

}  // namespace vazivirire1::chart
