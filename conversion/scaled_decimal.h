#pragma once
// The steps of the fixed-point decimal writer that the line file's fields
// take inline: the exact binary value scaled and rounded to an integer, and
// the ASCII digits of that integer.

#include <cstdint>
#include <cstring>

namespace vazivirire1::fixed_decimal_detail {

inline constexpr double Limit = 4294967296.0;  // 2^32
inline constexpr std::uint64_t PowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};

// |value| * 10^decimals rounded to an integer, ties to even, for |value| <
// 2^32 and decimals 0..9.
inline std::uint64_t ScaledRounded(double value, int decimals) {
  // |value| = m * 2^-shift exactly, m an integer below 2^53, read from the
  // bits of the double; shift >= 21 since |value| < 2^32.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;

  // The product m * 10^decimals is below 2^83, exact in 128 bits.
  std::uint64_t n = 0;
  if (m != 0 && shift < 120) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * PowersOfTen[decimals];
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 rest = scaled - (whole << shift);
    // Up past the half, and at the half to even; without a branch, as
    // either way is as likely.
    const bool up = (rest > half) | ((rest == half) & ((whole & 1) != 0));
    n = static_cast<std::uint64_t>(whole) + static_cast<std::uint64_t>(up);
  }  // else below 2^-66: rounds to 0
  return n;
}

// The eight decimal digits of n < 10^8, each as its value 0..9, the first
// digit in the lowest byte. The halves, the pairs and the single digits are
// split in parallel lanes of one word, each quotient by a multiplication
// and a shift (exact below 10^4 and below 100).
inline std::uint64_t EightDigitValues(std::uint64_t n) {
  const std::uint64_t halves = (n / 10000) | ((n % 10000) << 32);
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
  return tens | ((pairs - tens * 10) << 8);
}

}  // namespace vazivirire1::fixed_decimal_detail
