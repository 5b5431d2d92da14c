#pragma once
// Locale-independent number text. Each reader gives the number, or nothing
// when the text does not convert; none trims: callers pass the trimmed text.
// The decimal reader is ReadDecimal (fast_decimal.h, inline for the
// catalogue load), the one that the catalogue, the epoch and the chart use.

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/fast_decimal.h"

namespace vazivirire1 {

// Integer rule: optional "+" or "-", then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X", binary after "%", octal after "&".
// Nothing when the text does not convert or leaves the signed 32-bit range.
std::optional<std::int32_t> ReadInteger(std::string_view text);

}  // namespace vazivirire1
