#pragma once
// Exact decimal numbers for the epochs of a range, so that FROM + k * STEP
// is the decimal a user expects (0.1 + 0.2 is 0.3) and not a binary sum.

#include <string>
#include <string_view>

namespace vazivirire1::cli {

// A decimal number held exactly: digits times ten to the power exponent.
struct RangeDecimal {
  bool negative = false;
  std::string digits = "0";  // decimal digits, no leading zeros; "0" for zero
  long long exponent = 0;

  bool IsZero() const { return digits == "0"; }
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

// The same digits at a lower exponent (to <= value.exponent).
RangeDecimal AtExponent(const RangeDecimal& value, long long to);

// Compares a and b held at one exponent: -1, 0 or 1.
int Compare(const RangeDecimal& a, const RangeDecimal& b);

// a + b, both held at one exponent; the sum is held at it too.
RangeDecimal Sum(const RangeDecimal& a, const RangeDecimal& b);

}  // namespace vazivirire1::cli
