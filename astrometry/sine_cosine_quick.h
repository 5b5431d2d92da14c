#pragma once
// The quick phase of SineCosine: the sine and cosine in 80-bit floating
// point as a value plus a correction, H + L, with a bound B on the error of
// L, and the rounding test: H + L rounded is the correctly rounded result
// when H + L + B and H + L - B round to the same 80-bit value. It decides
// all but about one argument in a thousand; the rest go to the wide phase.
//
// Method, for 2^-32 < |x| <= 4096:
// 1. n = x * 512/pi rounded in double (|n| < 2^20), j = n mod 1024, and
//    r = x - n pi/512 = rHi + rLo by Cody and Waite's reduction, pi/512 in
//    three parts (44, 44 and 64 bits: n times either of the first two is
//    exact). |r| <= pi/1024 (1 + 2^-50) < 2^-8.35.
// 2. z = rHi^2; sin r = rHi + tail, tail = rLo + rHi z (-1/6 + z/120 -
//    z^2/5040); 1 - cos r = z (1/2 - z/24 + z^2/720).
// 3. |S| = |sin(j pi/512)| and |C| = |cos(j pi/512)| from a quarter-wave
//    table, each as a leading part of 32 bits and a rest (S = S1 + S2), and
//    with sigma the product of their signs, rho = sigma sin r = rh + rt:
//    sin x = sign(S) (S1 + C1 rh1 + [C1 rh2 + (((Cf rt - Sf (1 - cos r)) +
//    C2 rh) + S2)]) and cos x = sign(C) (C1 - S1 rh1 - [S1 rh2 + (((Sf rt +
//    Cf (1 - cos r)) + S2 rh) - C2)]), rh = rh1 + rh2 by Veltkamp's split
//    into 32-bit halves (so C1 rh1, C1 rh2, S1 rh1 and S1 rh2 are exact),
//    Sf = S1 + S2 and Cf = C1 + C2 rounded.
// 4. H = S1 + C1 rh1 rounded and its error (Fast2Sum) go into L; then
//    s = H + L rounded and its exact error e (Fast2Sum, |H| >= |L|); the
//    result is s when s + (e + B) and s + (e - B) both round to s.
//    Near a zero of either (j a multiple of 256), the wide phase decides.
//
// Error of L (each 80-bit operation rounds by at most half a unit, 2^-64 of
// its result's magnitude or less):
// a. Reduction: |rHi + rLo - r| <= 2^-138 + 2^-128 |r| (n delta and the
//    rounding of n P3 below 2^-140 each, the rest's rounding 2^-139 +
//    2^-128 |r|; the two-sum is exact).
// b. tail: the series is within 2^-61.6 of itself relative (five roundings
//    and -1/6's), the first term left out below 2^-85.3 |r|, the sum with
//    rLo rounds by 2^-83 |r| + 2^-139: within 2^-88.7 in all.
// c. 1 - cos r (< 2^-17.7): within 2^-79.7 for its roundings, 2^-80.5 for
//    leaving rLo out of z and 2^-82.1 for the first term left out.
// d. The terms of L: five sums and the product by 1 - cos r, each below 2^-17
//    in magnitude, round by at most 2^-82 each; Sf's rounding weighs 2^-82.7
//    on the product; the products with rt (< 2^-27.6) and with C2 or S2 (each
//    below 2^-32 of its table value) round by 2^-92 and 2^-105; the table's
//    rests are within 2^-96. In all below 15.4 units of 2^-82 = 2^-78.06;
//    B = 1.25 2^-78 (20 units) leaves room for the rounding of e +- B.
// e. |S1| (or |C1|) >= sin(pi/512) (1 - 2^-31) > 2^-7.4 > |C1 rh1|, and the
//    result is at least sin(pi/1024) > 2^-8.4 > |L|: both Fast2Sums hold.

#include <cmath>
#include <cstdint>

#include "astrometry/angle_reduction.h"
#include "astrometry/trigonometry_tables.h"

namespace vazivirire1::sine_cosine_detail {

namespace quick {

using namespace trigonometry_tables;

inline constexpr long double Bound = 0x1.4p-78L;

// |sin(j pi/512)|, j = 0..1023, from the quarter wave, and the index of its
// sign in Signs.
inline const Halves& SineOfStep(std::uint32_t j, std::uint32_t& sign) {
  const std::uint32_t quadrant = j >> 8;
  const std::uint32_t i = j & 255U;
  sign = quadrant >> 1;
  return QuickQuarterSine[(quadrant & 1U) != 0 ? 256 - i : i];
}

// Rounds h + l, l within bound of its exact value; false when the bound
// leaves the rounding open.
inline bool Decide(long double h, long double l, long double bound, long double& out) {
  const long double s = h + l;
  const long double e = l - (s - h);  // Fast2Sum: exact, as |h| >= |l|
  if (s + (e + bound) != s || s + (e - bound) != s) return false;
  out = s;
  return true;
}

// a + p + small, p exact: a + p rounded, its error (Fast2Sum, |a| >= |p|)
// added to small, and the rounding decided.
inline bool DecideSum(long double a, long double p, long double small, long double& out) {
  const long double h = a + p;
  return Decide(h, (p - (h - a)) + small, Bound, out);
}

}  // namespace quick

inline bool SineCosineQuick(double x, long double& s, long double& c) {
  using namespace quick;
  if (!(std::fabs(x) <= SineCosineLimit)) return false;
  if (std::fabs(x) <= TinyAngle) {
    s = x;
    c = 1.0L;
    return true;
  }

  // Step n and table index j; r = x - n pi/512 as rHi + rLo.
  const double nd = (x * QuickSteps + RoundingShift) - RoundingShift;
  const auto j = static_cast<std::uint32_t>(static_cast<std::int32_t>(nd)) & 1023U;
  if ((j & 255U) == 0) return false;  // near a zero of sine or cosine
  const long double n = nd;
  const ReducedAngle r = ReduceBySteps(x, n, QuickStepPart1, QuickStepPart2, QuickStepPart3);
  const long double rHi = r.hi;
  const long double rLo = r.lo;

  // sin r = rHi + tail and 1 - cos r. Only the leading coefficients need
  // the 80-bit format.
  const long double z = rHi * rHi;
  const long double tail =
      rLo + rHi * (z * (-1.0L / 6.0L + z * (1.0L / 120.0L + z * (-1.0 / 5040.0))));
  const long double oneMinusCosR = z * (0.5L + z * (-1.0L / 24.0L + z * (1.0 / 720.0)));

  // |S|, |C| and sigma sin r = rh + rt, rh in 32-bit halves (doubles, so
  // that they wait outside the 80-bit registers).
  std::uint32_t sSign = 0;
  std::uint32_t cSign = 0;
  const Halves& sj = SineOfStep(j, sSign);
  const Halves& cj = SineOfStep((j + 256U) & 1023U, cSign);
  const long double sigma = Signs[sSign ^ cSign];
  const long double rh = sigma * rHi;
  const long double rt = sigma * tail;
  const long double split = rh * 4294967297.0L;                // Veltkamp: 2^32 + 1
  const auto rh1 = static_cast<double>(split - (split - rh));  // exact
  const auto rh2 = static_cast<double>(rh - rh1);              // exact
  const long double s1 = sj.first;
  const long double c1 = cj.first;

  // sin x: S1 + C1 rh1 + [C1 rh2 + (((Cf rt - Sf (1 - cos r)) + C2 rh) + S2)].
  const long double sSmall =
      c1 * rh2 + ((((c1 + cj.rest) * rt - (s1 + sj.rest) * oneMinusCosR) + cj.rest * rh) + sj.rest);
  if (!DecideSum(s1, c1 * rh1, sSmall, s)) return false;
  s *= Signs[sSign];

  // cos x: C1 - S1 rh1 - [S1 rh2 + (((Sf rt + Cf (1 - cos r)) + S2 rh) - C2)].
  const long double cSmall =
      s1 * rh2 + ((((s1 + sj.rest) * rt + (c1 + cj.rest) * oneMinusCosR) + sj.rest * rh) - cj.rest);
  if (!DecideSum(c1, -(s1 * rh1), -cSmall, c)) return false;
  c *= Signs[cSign];
  return true;
}

}  // namespace vazivirire1::sine_cosine_detail
