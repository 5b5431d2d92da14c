#include "conversion/fixed_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "conversion/scaled_decimal.h"

namespace vazivirire1 {

namespace {

using fixed_decimal_detail::Limit;
using fixed_decimal_detail::ScaledRounded;

// "00" to "99", for writing two digits at once.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

char* WriteFixedDecimal(char* out, double value, int decimals, int width) {
  if (!(std::fabs(value) < Limit)) return nullptr;  // NaN fails the test too
  const bool negative = std::signbit(value);

  // n = |value| * 10^decimals rounded to an integer, ties to even.
  std::uint64_t n = ScaledRounded(value, decimals);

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
