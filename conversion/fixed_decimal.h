#pragma once
// Fixed-point decimal text of a double, as printf's "%<width>.<decimals>f"
// writes it in the "C" locale, without printf: the exact binary value is
// rounded to the decimals, ties to even.

#include <cstddef>

namespace vazivirire1 {

// The longest text WriteFixedDecimal writes: sign, ten integer digits, point
// and nine decimals, or width.
inline constexpr std::size_t MaxFixedDecimalBytes = 21;

// Writes value with decimals (0..9) digits after the point, right-aligned by
// blanks in at least width (at most MaxFixedDecimalBytes) bytes, into out,
// and returns the end of the text. Returns nullptr, writing nothing, for a
// value that is not finite or of magnitude 2^32 or more; printf gives those.
char* WriteFixedDecimal(char* out, double value, int decimals, int width);

}  // namespace vazivirire1
