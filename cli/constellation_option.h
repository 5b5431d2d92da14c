#pragma once
// --constellation, shared by chart and view: each value an abbreviation or a
// list of them (SplitConstellationList).

#include <string>
#include <vector>

#include "cli/options.h"

namespace vazivirire1::cli {

// Every --constellation value's abbreviations, in the order given; a value
// with an empty item is a usage error of subcommand.
std::vector<std::string> ConstellationSelection(const ParsedOptions& options,
                                                const std::string& subcommand);

}  // namespace vazivirire1::cli
