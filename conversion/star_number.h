#pragma once
// The HR number of a star-number field of the figure file.

#include <cstdint>
#include <string_view>

namespace vazivirire1 {

// text is the trimmed field text; it must follow the integer rule, or this
// throws std::runtime_error("\"<text>\" is an invalid integer").
std::int32_t StarNumber(std::string_view text);

}  // namespace vazivirire1
