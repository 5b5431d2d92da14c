#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vazivirire1 {

// Bytes first..last of line (columns from 1, both inclusive), cut at the end
// of the line; empty when the line is shorter than first or last < first.
// first must be at least 1. The result views into line.
// Inline, so that the catalogue load cuts its fields without calls.
inline std::string_view ColumnText(std::string_view line, std::int32_t first, std::int32_t last) {
  // A first column below 1 is taken as 1, so no byte before the line is read.
  first = std::max<std::int32_t>(first, 1);
  if (last < first || static_cast<std::size_t>(first) > line.size()) return {};
  const std::size_t begin = static_cast<std::size_t>(first) - 1;
  const std::size_t stop = std::min(static_cast<std::size_t>(last), line.size());
  return line.substr(begin, stop - begin);
}

// line without every leading and trailing byte of code 0 to 32.
inline std::string_view TrimControls(std::string_view line) {
  auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const char* begin = line.data();
  const char* end = begin + line.size();
  while (begin < end && isControl(*begin)) ++begin;
  while (end > begin && isControl(end[-1])) --end;
  return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace vazivirire1
