// The wide phase of SineCosine, for the few arguments that the quick phase
// leaves open: the sine and cosine to about 120 bits in 128-bit integers,
// rounded where the error bound settles it (in theory all but about one
// argument in 2^50); MPFR decides the rest.
//
// Method, for 2^-32 < |x| <= 4096 (beyond: MPFR; below: sin x = x and
// cos x = 1 exactly after rounding, since x^2 / 6 and x^2 / 2 are below half
// a unit in the last place):
// 1. n = x * 128/pi rounded to an integer in double (|n| < 2^18), j = n mod
//    256, and r = x - n pi/128 by Cody and Waite's reduction with pi/128 in
//    three parts (P1, P2 of 46 bits: n P1 and n P2 are exact) as
//    rHi + rLo in the 80-bit format.
// 2. |r| = R * 2^e with R a 128-bit integer in [2^127, 2^128).
// 3. z = r^2, sin r = r (1 - z Ps(z)), 1 - cos r = z Pc(z), Ps and Pc the
//    Taylor series to z^6 (1/15! and 1/14!) by Horner's scheme in fixed
//    point, each level 12 bits below the one before (z 2^12 < 0.62, so each
//    level's error weighs less than 0.62 of itself on the one above).
// 4. With A = sin(j pi/128), B = cos(j pi/128) for the sine and A = cos,
//    B = -sin for the cosine (a table of the quarter wave at 2^126):
//    f(x) = A - A (1 - cos r) + B sin r, in fixed point at 2^-126; where
//    A = 0 (j a multiple of 64 at a zero of f), f(x) = +-sin r itself, kept
//    with its own exponent.
// 5. The result is rounded to 64 bits unless a midpoint lies within the
//    error bound (wide::RoundToExtended).
//
// Error bound (u: a unit of the result's fixed point; every step is counted
// against its exact value):
// a. Reduction. n delta, delta = pi/128 - P1 - P2 - P3, |delta| <= 2^-162,
//    is below 2^-144.6; n P3 (below 2^-79.6) rounds by at most 2^-144; the
//    two-sum of t0 = x - n P1 (exact, Sterbenz) and -n P2 is exact; rLo
//    rounds by at most 2^-128 |r| + 2^-143.6; the fast two-sum that
//    normalises rHi + rLo is exact. So |rHi + rLo - r| <= 2^-142 +
//    2^-128 |r|, and R adds less than one unit of 2^e by the cut: R is
//    within 4 + 2^(-142-e) units of |r| 2^-e (a renormalisation by one bit
//    doubles the first term at most).
// b. Series. |r| <= pi/256 (1 + 2^-50) < 2^-6.3, z < 2^-12.69, the first
//    term left out is below 2^-147 relative. z at 2^-140 is within 10 units
//    (MulHigh cuts 3, the shift 1, R's relative error 2^-125 on z < 2^127.3
//    units 5). Each Horner level is within 10 units of its scale (0.5 from
//    the coefficient, 3 from MulHigh, 0.62 of the level below), z Pc at
//    2^-140 and z Ps at 2^-142 within 15 units, so sin r = Rs 2^e is within
//    R's error + 2 units and 1 - cos r within 15 units of 2^-140.
// c. Fixed point: A is within 0.5 u; A (1 - cos r) within 1.01 u (15
//    units of 2^-140 are 2^-10 u, MulHigh 3 units of 2^-138, the cut 1 u);
//    B sin r within 1.1 u (0.5 u of B times |sin r| < 2^-6, Rs's error at
//    most 4 2^(e+126) + 2^-16 u with e <= -134, MulHigh and the cut 1.05 u).
//    In all below 2.7 u; the bound used is 4 u. |f(x)| >= sin(pi/256), so
//    the normalisation shifts by at most 8 bits.
// d. The zeros (A = 0): Rs within 6 + 2^(-142-e) units of 2^e; the second
//    term is what makes x near a multiple of pi/2 (a declination of 90
//    degrees, a right ascension of 180) the rare case for MPFR, when |r| is
//    below 2^-80 or so.

#include "astrometry/sine_cosine.h"

#include <cmath>
#include <cstdint>

#include "astrometry/angle_reduction.h"
#include "astrometry/trigonometry_tables.h"
#include "astrometry/wide_arithmetic.h"

namespace vazivirire1 {

namespace sine_cosine_detail {

namespace {

using namespace trigonometry_tables;
using wide::FromTable;
using wide::i128;
using wide::u128;

// Below this |rHi| the reduction's absolute error would weigh too much and
// MPFR decides (for no argument met so far).
constexpr long double SmallestReduced = 0x1p-70L;

// sin(j pi/128) for j = 0..255 from the quarter wave: magnitude and sign.
struct TableValue {
  u128 magnitude;
  bool negative;
};
TableValue SineOfStep(std::uint32_t j) {
  const std::uint32_t quadrant = j >> 6;
  const std::uint32_t i = j & 63U;
  return {FromTable(QuarterSine[(quadrant & 1U) != 0 ? 64 - i : i]), quadrant >= 2};
}

// |r| = m * 2^exponent, m in [2^127, 2^128).
struct WideAngle {
  u128 m;
  int exponent;
  bool negative;
};

// rHi + rLo (|rLo| at most half a unit of rHi) to 128 bits, cut.
WideAngle ToWide(long double rHi, long double rLo) {
  const wide::ExtendedParts h = wide::Split(rHi);
  WideAngle r{static_cast<u128>(h.significand) << 64, h.exponent - 64, h.negative};
  if (rLo != 0.0L) {
    const wide::ExtendedParts l = wide::Split(rLo);
    const int shift = r.exponent - l.exponent;  // >= 0
    const u128 part = wide::ShiftRight(l.significand, shift);
    r.m = l.negative == h.negative ? r.m + part : r.m - part;
  }
  if ((r.m >> 127) == 0) {
    r.m <<= 1;
    --r.exponent;
  }
  return r;
}

// A cos r + B sin r in fixed point at 2^-126, rounded.
bool Combine(const TableValue& a, const TableValue& b, u128 oneMinusCos, const WideAngle& sine,
             long double& out) {
  constexpr u128 Bound = 4;
  const u128 aPart = a.magnitude - (wide::MulHigh(a.magnitude, oneMinusCos) >> 12);
  const u128 bPart = wide::ShiftRight(wide::MulHigh(b.magnitude, sine.m), -(128 + sine.exponent));
  const i128 sum =
      (a.negative ? -static_cast<i128>(aPart) : static_cast<i128>(aPart)) +
      (b.negative != sine.negative ? -static_cast<i128>(bPart) : static_cast<i128>(bPart));
  const bool negative = sum < 0;
  const u128 magnitude = negative ? -static_cast<u128>(sum) : static_cast<u128>(sum);
  return wide::RoundToExtended(magnitude, -126, Bound, negative, out);
}

// +-sin r with its own exponent, at a zero of the function.
bool AtZero(const TableValue& b, const WideAngle& sine, long double& out) {
  const int far = -142 - sine.exponent;
  if (far >= 60) return false;
  const u128 bound = 6 + (far > 0 ? static_cast<u128>(1) << far : 1);
  return wide::RoundToExtended(sine.m, sine.exponent, bound, b.negative != sine.negative, out);
}

}  // namespace

bool SineCosineWide(double x, long double& s, long double& c) {
  if (!(std::fabs(x) <= SineCosineLimit)) return false;
  if (std::fabs(x) <= TinyAngle) {
    s = x;
    c = 1.0L;
    return true;
  }

  // Step n and table index j; r = x - n pi/128 as rHi + rLo.
  const double nd = (x * Steps + RoundingShift) - RoundingShift;
  const auto j = static_cast<std::uint32_t>(static_cast<std::int32_t>(nd)) & 255U;
  const long double n = nd;
  const ReducedAngle reduced = ReduceBySteps(x, n, StepPart1, StepPart2, StepPart3);
  if (!(std::fabs(reduced.hi) >= SmallestReduced)) return false;
  const long double rHi = reduced.hi + reduced.lo;  // fast two-sum: |hi| > |lo|
  const long double rLo = reduced.lo - (rHi - reduced.hi);
  const WideAngle r = ToWide(rHi, rLo);

  // z = r^2 at 2^-140; the two series.
  const u128 z = wide::ShiftRight(wide::MulHigh(r.m, r.m), -(2 * r.exponent + 268));
  const u128 zPs = wide::MulHigh(z, wide::Series(SineSeries, z));            // at 2^-142
  const u128 oneMinusCos = wide::MulHigh(z, wide::Series(CosineSeries, z));  // at 2^-140
  const WideAngle sine{r.m - (wide::MulHigh(r.m, zPs) >> 14), r.exponent, r.negative};

  // sin x = S cos r + C sin r; cos x = C cos r - S sin r.
  const TableValue sj = SineOfStep(j);
  const TableValue cj = SineOfStep((j + 64U) & 255U);
  const TableValue minusSj{sj.magnitude, !sj.negative};
  const bool sineDone =
      sj.magnitude == 0 ? AtZero(cj, sine, s) : Combine(sj, cj, oneMinusCos, sine, s);
  const bool cosineDone =
      cj.magnitude == 0 ? AtZero(minusSj, sine, c) : Combine(cj, minusSj, oneMinusCos, sine, c);
  return sineDone && cosineDone;
}

}  // namespace sine_cosine_detail

void sine_cosine_detail::SineCosineSlow(double x, long double& s, long double& c) {
  if (!SineCosineWide(x, s, c)) SineCosineAccurate(x, s, c);
}

}  // namespace vazivirire1
