#include "catalogue/fast_decimal.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "catalogue/full_decimal.h"

namespace vazivirire1 {

using fast_decimal_detail::ClingerFastPath;
using fast_decimal_detail::MaxExactPower;

namespace {

// An exponent beyond this is not accumulated further; the text then always
// goes to the full conversion.
constexpr std::int64_t ExponentCap = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits seen so far as mantissa * 10^pendingZeros; zeros after the last
// nonzero digit wait, so that trailing zeros never make the digits too long.
struct Digits {
  std::uint64_t mantissa = 0;
  std::int64_t pendingZeros = 0;
  bool fits = true;

  void Take(unsigned digit) {
    if (digit == 0) {
      if (mantissa != 0) ++pendingZeros;
      return;
    }
    if (!fits) return;
    std::uint64_t m = mantissa;
    for (std::int64_t i = 0; i <= pendingZeros; ++i) {
      if (__builtin_mul_overflow(m, std::uint64_t{10}, &m)) {
        fits = false;
        return;
      }
    }
    if (__builtin_add_overflow(m, std::uint64_t{digit}, &m)) {
      fits = false;
      return;
    }
    mantissa = m;
    pendingZeros = 0;
  }
};

// The whole rule, for any text: digits beyond 19 gathered with care for the
// 64-bit limit, and the full conversion where one operation cannot be exact.
bool ReadCarefully(std::string_view text, long double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();

  // Sign.
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  // Digits with at most one point, gathered as they come; the sum is exact
  // while at most 19 of them count (10^19 < 2^64).
  const char* const digitsStart = p;
  std::uint64_t mantissa = 0;
  for (; p != end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  const char* const integerEnd = p;
  std::int64_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fractionStart = ++p;
    for (; p != end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    fractionDigits = p - fractionStart;
  }
  const std::int64_t digitCount = (integerEnd - digitsStart) + fractionDigits;
  if (digitCount == 0) return false;
  const char* const digitsEnd = p;

  // Exponent.
  std::int64_t power = -fractionDigits;
  bool exact = true;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) {
      negativeExponent = *p == '-';
      ++p;
    }
    if (p == end || !IsDigit(*p)) return false;
    std::int64_t exponent = 0;
    for (; p != end && IsDigit(*p); ++p) {
      if (exponent < ExponentCap) exponent = exponent * 10 + (*p - '0');
    }
    if (exponent >= ExponentCap) exact = false;
    power += negativeExponent ? -exponent : exponent;
  }
  if (p != end) return false;

  // More than 19 digits: gather them again with care for the 64-bit limit.
  if (digitCount > 19) {
    Digits digits;
    for (const char* d = digitsStart; d != digitsEnd; ++d) {
      if (*d != '.') digits.Take(static_cast<unsigned>(*d - '0'));
    }
    mantissa = digits.mantissa;
    power += digits.pendingZeros;
    exact = exact && digits.fits;
  }

  // Zero is zero whatever the exponent, with its sign.
  if (mantissa == 0) {
    value = negative ? -0.0L : 0.0L;
    return true;
  }

  if (!exact || power < -MaxExactPower || power > MaxExactPower) {
    return TryParseDecimalFull(text, value);
  }
  value = ClingerFastPath(mantissa, power, negative);
  return true;
}

}  // namespace

namespace fast_decimal_detail {

long double DecimalValueCarefully(std::string_view text) {
  long double value = 0.0L;
  return ReadCarefully(text, value) ? value : std::numeric_limits<long double>::quiet_NaN();
}

}  // namespace fast_decimal_detail

bool TryParseDecimalFast(std::string_view text, long double& value) {
  const long double read = DecimalValue(text);
  if (std::isnan(read)) return false;
  value = read;
  return true;
}

}  // namespace vazivirire1
