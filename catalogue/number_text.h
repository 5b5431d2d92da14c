#pragma once
// Locale-independent number text. Neither routine trims: callers pass the
// trimmed text.

#include <cstdint>
#include <string_view>

namespace vazivirire1 {

// Integer rule: optional "+" or "-", then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X", binary after "%", octal after "&".
// False when the text does not convert or leaves the signed 32-bit range.
bool TryParseInteger(std::string_view text, std::int32_t& value);

// Decimal rule: optional sign, digits with at most one ".", at least one digit,
// optional exponent ("e"/"E", optional sign, digits); "." whatever the locale;
// a "," anywhere does not convert. value is rounded once to the 80-bit format.
// False when the text does not convert. A number beyond the 80-bit range
// throws the floating overflow failure.
bool TryParseDecimal(std::string_view text, long double& value);

}  // namespace vazivirire1
