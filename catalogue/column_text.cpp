/*
 * Narrows a line by columns or by trimming both ends, copying nothing, so a result lasts only as
 * long as the line's bytes.
 */
#include "catalogue/column_text.h"

#include <algorithm>
#include <cstddef>

namespace vazivirire1 {

std::string_view ColumnText(std::string_view line, std::int32_t first, std::int32_t last) {
  // A first column below 1 is taken as 1, so no byte before the line is read.
  first = std::max<std::int32_t>(first, 1);
  if (last < first || static_cast<std::size_t>(first) > line.size()) return {};
  // Columns 3 to 5 of a 4-byte line give begin 2 and stop 4, two bytes.
  const std::size_t begin = static_cast<std::size_t>(first) - 1;
  const std::size_t stop = std::min(static_cast<std::size_t>(last), line.size());
  return line.substr(begin, stop - begin);
}

std::string_view TrimControls(std::string_view line) {
  // Without the cast, a signed char would make bytes from 128 up negative and trim them.
  auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && isControl(line[begin])) ++begin;
  while (end > begin && isControl(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

}  // namespace vazivirire1
