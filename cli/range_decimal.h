#pragma once
// Exact decimal numbers for the epochs of a range, so that FROM + k * STEP
// is the decimal a user expects (0.1 + 0.2 is 0.3) and not a binary sum.

#include <gmpxx.h>

#include <string>
#include <string_view>

namespace vazivirire1::cli {

// A decimal number held exactly: an integer times ten to the power exponent.
struct RangeDecimal {
  mpz_class digits;
  long long exponent = 0;
};

// The text (already trimmed) of a number by the decimal rule; false when it
// does not read. Trailing zeros move into the exponent. An exponent beyond
// +-10^9 is held as +-10^9, which no caller can write out anyway.
bool ReadRangeDecimal(std::string_view text, RangeDecimal& value);

// The number of characters of the shortest fixed-notation text of value.
long long WrittenLength(const RangeDecimal& value);

// The shortest fixed-notation text of value: no exponent, no leading zeros
// before the point but one, no trailing zeros after it, and no point for a
// whole number; zero is "0" whatever its sign.
std::string ShortestText(const RangeDecimal& value);

// The same number at a lower exponent (to <= value.exponent).
RangeDecimal AtExponent(const RangeDecimal& value, long long to);

}  // namespace vazivirire1::cli
