#pragma once
// The two-argument arctangent in the 80-bit format, correctly rounded (64-bit
// significand, nearest even): the same bits on every x86-64 processor and
// with every C library. Three phases, each taken only where the one before
// cannot decide the rounding: the quick phase in 80-bit floating point
// (arctangent_quick.h, inline), the wide phase in 128-bit fixed point
// (arctangent.cpp) and GNU MPFR (accurate_trigonometry.cpp). Each fast phase
// proves its error bound in a comment.
//
// Requires the floating-point mode that FloatingPointMode holds (the x87
// precision control at 64 bits, rounding to nearest): the proofs count on
// it, and under another mode most results are wrong. The caller's status
// flags are left as they were, but for what the function's own 80-bit
// operations raise.

#include "astrometry/arctangent_quick.h"

namespace vazivirire1 {

namespace arctangent_detail {

// The wide phase alone: false where it leaves the decision to MPFR.
bool ArctangentWide(long double y, long double x, long double& angle);

// MPFR at 64 bits, round to nearest: for the rare arguments the fast phases
// leave open, infinities, NaN and magnitudes beyond the double range.
long double ArctangentAccurate(long double y, long double x);

// The wide phase, then the axes and MPFR.
long double ArctangentSlow(long double y, long double x);

}  // namespace arctangent_detail

// The angle of the point (x, y) in [-pi, pi], as atan2l defines it, rounded
// once from the exact value, for every pair of 80-bit values (subnormal
// angles included).
inline long double Arctangent2(long double y, long double x) {
  long double angle = 0.0L;
  if (arctangent_detail::ArctangentQuick(y, x, angle)) return angle;
  return arctangent_detail::ArctangentSlow(y, x);
}

}  // namespace vazivirire1
