#pragma once
// Sine and cosine of a double angle, each correctly rounded to the 80-bit
// format (64-bit significand, nearest even): the same bits on every x86-64
// processor and with every C library. Three phases, each taken only where the
// one before cannot decide the rounding: the quick phase in 80-bit floating
// point (sine_cosine_quick.h, inline), the wide phase in 128-bit fixed point
// (sine_cosine.cpp) and GNU MPFR (accurate_trigonometry.cpp). Each fast
// phase proves its error bound in a comment.
//
// Requires the floating-point mode that FloatingPointMode holds (the x87
// precision control at 64 bits, rounding to nearest): the proofs count on
// it, and under another mode most results are wrong. The caller's status
// flags are left as they were, but for what the function's own 80-bit
// operations raise.

#include "astrometry/sine_cosine_quick.h"

namespace vazivirire1 {

namespace sine_cosine_detail {

// The wide phase alone: false where it leaves the decision to MPFR.
bool SineCosineWide(double x, long double& s, long double& c);

// MPFR at 64 bits, round to nearest: for the rare arguments the fast phases
// leave open, for |x| beyond 4096, NaN and the infinities.
void SineCosineAccurate(double x, long double& s, long double& c);

// The wide phase, then MPFR.
void SineCosineSlow(double x, long double& s, long double& c);

}  // namespace sine_cosine_detail

// The sine and the cosine of x (radians), each rounded once from the exact
// value.
inline void SineCosine(double x, long double& s, long double& c) {
  if (!sine_cosine_detail::SineCosineQuick(x, s, c)) sine_cosine_detail::SineCosineSlow(x, s, c);
}

}  // namespace vazivirire1
