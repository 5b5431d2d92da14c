#pragma once
// A fixed-point field of eight bytes, as printf's "%8.<decimals>f" writes it
// in the "C" locale, without printf: the exact binary value is rounded to
// the decimals, ties to even.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "conversion/scaled_decimal.h"

namespace vazivirire1 {

// The text printf's "%8.<decimals>f" writes in the "C" locale, for decimals
// 1..6, when that text has eight bytes: put together in one 64-bit word, with
// no branch on the digits, and stored in one go. Inline, so that the fields
// of a line are independent of each other. Writes eight bytes in any case;
// they hold the field only when it returns true.
inline bool WriteEightByteField(char* out, double value, int decimals) {
  using namespace fixed_decimal_detail;
  const bool negative = std::signbit(value);
  const std::uint64_t n = std::fabs(value) < Limit ? ScaledRounded(value, decimals) : ~0ULL;
  const bool fitsDigits = n < 10000000;  // the eighth digit from the right is 0
  const std::uint64_t digits = EightDigitValues(fitsDigits ? n : 0);

  // Byte j of the field: digit j + 1 before the point (whole places), the
  // point, digit j after it.
  const int whole = 7 - decimals;
  const std::uint64_t wholeMask = (std::uint64_t{1} << (8 * whole)) - 1;
  const std::uint64_t ascii = digits + 0x3030303030303030ULL;
  std::uint64_t field = ((ascii >> 8) & wholeMask) | (std::uint64_t{'.'} << (8 * whole)) |
                        (ascii & ~((wholeMask << 8) | 0xFF));

  // Leading zeros of the whole part become blanks, all but the last one.
  const int blanks = __builtin_ctzll((digits >> 8) | (std::uint64_t{1} << (8 * (whole - 1)))) / 8;
  const std::uint64_t blankMask = (std::uint64_t{1} << (8 * blanks)) - 1;
  field = (field & ~blankMask) | (0x2020202020202020ULL & blankMask);

  // The sign takes the last blank; with none left the text is longer.
  const int signAt = blanks > 0 ? blanks - 1 : 0;
  const std::uint64_t signMask = negative ? std::uint64_t{0xFF} << (8 * signAt) : 0;
  field = (field & ~signMask) | (0x2D2D2D2D2D2D2D2DULL & signMask);

  std::memcpy(out, &field, sizeof field);
  return fitsDigits && !(negative && blanks == 0);
}

}  // namespace vazivirire1
