#pragma once
// An MPFR number owned by its scope, for the accurate path of the
// trigonometry and for the tests' references.

#include <mpfr.h>

namespace vazivirire1 {

// The precision of the 80-bit format's significand: every 80-bit and double
// value is exact at it.
inline constexpr mpfr_prec_t ExtendedPrecision = 64;

// The exponent range of the 80-bit format, subnormal values included, in
// MPFR's convention (a value is m 2^e with m in [1/2, 1)): within it
// mpfr_subnormalize rounds a result once to what the format holds.
inline constexpr mpfr_exp_t ExtendedLeastExponent = -16444;  // 2^-16445 = 2^-1 2^-16444
inline constexpr mpfr_exp_t ExtendedGreatestExponent = 16384;

class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t precision = ExtendedPrecision) { mpfr_init2(value_, precision); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

}  // namespace vazivirire1
