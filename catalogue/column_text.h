#pragma once

#include <cstdint>
#include <string_view>

namespace vazivirire1 {

// Bytes first..last of line (columns from 1, both inclusive), cut at the end
// of the line; empty when the line is shorter than first or last < first.
// first must be at least 1. The result views into line.
std::string_view ColumnText(std::string_view line, std::int32_t first, std::int32_t last);

// line without every leading and trailing byte of code 0 to 32.
std::string_view TrimControls(std::string_view line);

}  // namespace vazivirire1
