#include "catalogue/fast_decimal.h"

#include <cstdint>

#include "catalogue/full_decimal.h"

namespace vazivirire1 {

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

}  // namespace

namespace fast_decimal_detail {

// The whole rule, for any text: digits beyond 19 gathered with care for the
// 64-bit limit, and the full conversion where one operation cannot be exact.
std::optional<long double> ReadDecimalCarefully(std::string_view text) {
  DecimalParts parts;
  if (!SplitDecimal(text, parts)) return std::nullopt;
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
  if (mantissa == 0) return parts.negative ? -0.0L : 0.0L;

  if (!exact || power < -MaxExactPower || power > MaxExactPower) {
    return ReadDecimalFull(text);
  }
  return ClingerFastPath(mantissa, power, parts.negative);
}

}  // namespace fast_decimal_detail

}  // namespace vazivirire1
