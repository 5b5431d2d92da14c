#include "conversion/fixed_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vazivirire1 {

namespace {

constexpr std::uint64_t PowersOfTen[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};
constexpr double Limit = 4294967296.0;  // 2^32

// "00" to "99", for writing two digits at once.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

char* WriteFixedDecimal(char* out, double value, int decimals, int width) {
  if (!(std::fabs(value) < Limit)) return nullptr;  // NaN fails the test too
  const bool negative = std::signbit(value);

  // |value| = m * 2^-shift exactly, m an integer below 2^53, read from the
  // bits of the double; shift >= 21 since |value| < 2^32.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;

  // n = |value| * 10^decimals rounded to an integer, ties to even. The
  // product m * 10^decimals is below 2^83, exact in 128 bits.
  std::uint64_t n = 0;
  if (m != 0 && shift < 120) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * PowersOfTen[decimals];
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 rest = scaled - (whole << shift);
    n = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  }  // else below 2^-66: rounds to 0

  // The digits from the right, two at a time (half as many dependent
  // divisions): decimals, point, at least one integer digit.
  char text[MaxFixedDecimalBytes];
  char* begin = text + sizeof text;
  int left = decimals;
  for (; left >= 2; left -= 2) {
    begin -= 2;
    std::memcpy(begin, DigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (left == 1) {
    *--begin = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--begin = '.';
  for (; n >= 100; n /= 100) {
    begin -= 2;
    std::memcpy(begin, DigitPairs + 2 * (n % 100), 2);
  }
  if (n >= 10) {
    begin -= 2;
    std::memcpy(begin, DigitPairs + 2 * n, 2);
  } else {
    *--begin = static_cast<char>('0' + n);
  }
  if (negative) *--begin = '-';

  const std::size_t length = static_cast<std::size_t>(text + sizeof text - begin);
  const std::size_t padded =
      static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) : length;
  std::memset(out, ' ', padded - length);
  std::memcpy(out + (padded - length), begin, length);
  return out + padded;
}

}  // namespace vazivirire1
