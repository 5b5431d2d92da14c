#pragma once
// The quick phase of Arctangent2: the angle in 80-bit floating point as a
// value plus a correction, H + L, with a bound B on the error of L, and the
// rounding test: H + L rounded is the correctly rounded result when
// H + L + B and H + L - B round to the same 80-bit value. B is taken for each
// argument from |u| below, the term that weighs most in it. It decides all
// but one or two arguments in a hundred; the rest go to the wide phase.
//
// Method, for |x| and |y| from 2^-1100 to the largest double, the larger of
// them at least 2^-1000:
// 1. t = min(|x|, |y|) / max(|x|, |y|), k = the nearest integer to 512 t
//    (from t in double; k = 1 only from t >= 1/1024 (1 + 2^-28)), c = k/512.
//    With the larger side at least 2^-1000, t in double is within 2^-52 t +
//    2^-75 of t even where the smaller side is no normal double.
// 2. u = (t - c) / (1 + t c) = ((near - c farHi) - c farLo) / (far + c near),
//    farHi the leading 55 bits of far (Veltkamp's split): c farHi and
//    c farLo are exact and so is the first difference (Sterbenz: c farHi /
//    near is in [1/2, 2] for k > 0; for k = 0 it is near itself), so the
//    numerator rounds once (2^-64 relative), the denominator twice (c near
//    <= far weighs at most half of it: 1.5 2^-64) and the quotient once:
//    u within 3.5 2^-64 relative (and terms of 2^-126), |u| <= 2^-10
//    (1 + 2^-28).
// 3. atan u = u + tail, tail = u z (-1/3 + z/5 - z^2/7), z = u^2; the first
//    term left out is below 2^-93.1.
// 4. The quadrant's angle X +- atan c (X = 0, pi/2 or pi, each an 80-bit
//    value and a double rest from the tables): H = X_hi +- A_hi rounded, its
//    error e0 exact (two-sum); L = (e0 + (X_lo +- A_lo)) +- (u + tail).
//    atan t itself (k = 0 in the first quadrant's row, which may be tiny)
//    is left to the wide phase.
// 5. s = H + L rounded and its exact error e (Fast2Sum, |H| >= |L|); the
//    result is s when s + (e + B) and s + (e - B) both round to s; the sign
//    of y is set last.
//
// Error of L, each 80-bit operation rounding by at most 2^-64 of its result:
// u's error 3.5 2^-64 |u| (and 2^-20 of that through tail's slope, u^2);
// u + tail rounds by at most 2^-64 |u| (tail is of the other sign and
// smaller), and the last sum by 2^-64 (|u| + 2^-61.6); tail within 2^-93.2
// (2^-61.6 relative of |tail| < 2^-31.58) and the term left out 2^-93.1;
// e0 + (X_lo +- A_lo) rounds by less than 2^-125 (magnitudes below 2^-61.6)
// and the tables' rests are within 2^-116. In all below 5.5 2^-64 |u|
// (1 + 2^-17) + 2^-92.09: the error is relative to |u| but for a rest of
// 2^-92, so B = 5.75 2^-64 |u| + 2^-91 is taken for each argument, in 80-bit
// arithmetic (its two roundings shrink it by at most 2^-63 of itself), which
// leaves room for them and for the rounding of e +- B (at most 2^-127).
// (A bound for the largest |u|, 1.625 2^-72, left more than twice as many
// arguments to the wide phase.) |H| >= atan(1/512) > 2^-9.01 > 2^-9.99 >
// |L|.

#include <cfloat>
#include <cmath>

#include "astrometry/trigonometry_tables.h"

namespace vazivirire1::arctangent_detail {

namespace quick {

using namespace trigonometry_tables;

inline constexpr double LeastFirstStep = 0x1.0000001p-10;  // 1/1024 (1 + 2^-28)
inline constexpr long double BoundPerU = 0x1.7p-62L;       // 5.75 2^-64
inline constexpr long double BoundRest = 0x1p-91L;

// The quadrant's angle X of each row (x > 0 or < 0, |y| above |x| or not)
// and the sign with which atan t counts against it.
inline constexpr Split ZeroAngle{0.0L, 0.0};
inline const Split* const RowAngle[4] = {&ZeroAngle, &QuickHalfPi, &QuickPi, &QuickHalfPi};
inline constexpr int RowSign[4] = {0, 1, 1, 0};

}  // namespace quick

inline bool ArctangentQuick(long double y, long double x, long double& angle) {
  using namespace quick;
  const long double ax = std::fabs(x);
  const long double ay = std::fabs(y);
  const bool steep = ay > ax;
  const bool left = x < 0.0L;
  const long double near = steep ? ax : ay;
  const long double far = steep ? ay : ax;
  // Also false for NaN, which is near or far.
  if (!(near >= ArctangentSmallest && far >= ArctangentLeastLarger && far <= DBL_MAX)) return false;
  const double t = static_cast<double>(near) / static_cast<double>(far);
  // t is in [0, 1] and either neighbour of a tie serves.
  int k = static_cast<int>(t * 512.0 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  if (k == 1 && t < LeastFirstStep) k = 0;
  const int row = (left ? 2 : 0) + (steep ? 1 : 0);
  if (k == 0 && row == 0) return false;  // atan t itself, perhaps tiny

  // u = (t - c) / (1 + t c) and atan u = u + tail.
  const long double c = static_cast<long double>(k) * (1.0L / 512.0L);
  const long double split = far * 513.0L;  // Veltkamp: 2^9 + 1
  const long double farHi = split - (split - far);
  const long double farLo = far - farHi;
  const long double u = ((near - c * farHi) - c * farLo) / (far + c * near);
  const long double z = u * u;
  const long double tail = u * (z * (-1.0L / 3.0L + z * (1.0L / 5.0L + z * (-1.0 / 7.0))));

  const long double bound = std::fabs(u) * BoundPerU + BoundRest;

  // X +- (atan c + atan u).
  const long double sign = Signs[RowSign[row]];
  const Split& a = QuickArctangentOfStep[k];
  const Split& base = *RowAngle[row];
  const long double aHi = sign * a.hi;
  const long double h = base.hi + aHi;
  const long double hPart = h - base.hi;
  const long double e0 = (base.hi - (h - hPart)) + (aHi - hPart);  // two-sum
  const long double l =
      (e0 + (static_cast<long double>(base.lo) + sign * a.lo)) + sign * (u + tail);
  const long double sum = h + l;
  const long double e = l - (sum - h);  // Fast2Sum: exact, as |h| >= |l|
  if (sum + (e + bound) != sum || sum + (e - bound) != sum) return false;
  angle = y < 0.0L ? -sum : sum;
  return true;
}

}  // namespace vazivirire1::arctangent_detail
