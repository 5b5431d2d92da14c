#include "catalogue/fast_decimal.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "catalogue/full_decimal.h"

namespace vazivirire1 {

using fast_decimal_detail::ClingerFastPath;
using fast_decimal_detail::MaxExactPower;

namespace {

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
  fast_decimal_detail::DecimalParts parts;
  if (!fast_decimal_detail::SplitDecimal(text, parts)) return false;
  std::uint64_t mantissa = parts.mantissa;
  std::int64_t power = parts.power;
  bool exact = !parts.exponentCapped;

  // More than 19 digits: gather them again with care for the 64-bit limit.
  if (parts.digitCount > 19) {
    Digits digits;
    for (const char* d = parts.digitsStart; d != parts.digitsEnd; ++d) {
      if (*d != '.') digits.Take(static_cast<unsigned>(*d - '0'));
    }
    mantissa = digits.mantissa;
    power += digits.pendingZeros;
    exact = exact && digits.fits;
  }

  // Zero is zero whatever the exponent, with its sign.
  if (mantissa == 0) {
    value = parts.negative ? -0.0L : 0.0L;
    return true;
  }

  if (!exact || power < -MaxExactPower || power > MaxExactPower) {
    return TryParseDecimalFull(text, value);
  }
  value = ClingerFastPath(mantissa, power, parts.negative);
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
