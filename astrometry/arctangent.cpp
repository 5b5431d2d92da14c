// The wide phase of Arctangent2, for the few arguments that the quick phase
// leaves open: the angle to about 120 bits in 128-bit integers, rounded where
// the error bound settles it (in theory all but about one argument pair in
// 2^50); MPFR decides the rest, and the axes are exact.
//
// Method, for x and y of magnitudes from 2^-1100 to the largest double, the
// larger at least 2^-1000 (zeros give the exact angles; anything else goes to
// MPFR):
// 1. |y| = my 2^ey, |x| = mx 2^ex with 64-bit significands. The smaller
//    side over the larger is t = (mn / mf) 2^d in (0, 1], d <= 0.
// 2. k = the nearest integer to 256 t, from t in double (it only chooses the
//    table point c = k/256; with the larger side at least 2^-1000, t in
//    double is within 2^-52 t + 2^-75 of t), and atan t = atan c + atan v with
//    v = (t - c) / (1 + t c) = N / D, N = mn 2^(d+18) - k mf 2^10 and
//    D = mf 2^18 + k mn 2^(d+10): exact integers below 2^83 (k > 0 needs
//    t > 1/512, so d >= -9). For k = 0, v = t: N = mn, D = mf, times 2^d.
// 3. N / D to about 122 bits: q0 = N / D in the 80-bit format from the
//    leading 64 bits of each, q0 = m0 2^e0; the remainder
//    N 2^-e0 - m0 D is exact in 128-bit arithmetic modulo 2^128 (its
//    magnitude is below 2^86); that remainder over D, times 2^60, in the
//    80-bit format again and cut to an integer, is the correction:
//    V = m0 2^60 + q1, |v| = V 2^ev after normalising V to [2^127, 2^128).
// 4. atan v = v (1 - z Pa(z)), z = v^2 < 2^-18 (1 + 2^-40), Pa the series
//    1/3 - z/5 + ... + z^6/15 by Horner's scheme in fixed point, each level
//    16 bits below the one before (z 2^16 <= 1/4).
// 5. The quadrant: atan c, pi/2 - atan c, pi - atan c or pi/2 + atan c (from
//    the table of atan(k/256) and pi/2, pi, at 2^126), atan v added or taken
//    away, in fixed point at 2^-126; for k = 0 in the first row (atan t
//    itself, which may be tiny) atan v is rounded with its own exponent. The
//    sign of y is set last.
//
// Error bound:
// a. Division. The leading 64 bits of N and D are each within 2^-63 of them
//    relative, the 80-bit division rounds by 2^-64: q0 within 2^-61.6
//    relative. The remainder is exact. The correction q1 (|q1| < 2^62.5) is
//    within 2^-61.6 relative again, and the cut adds 1: V within 3 units of
//    its last place before normalising, which shifts by s <= 5 bits, so
//    within 3 2^s units of 2^ev after it (2^-121.4 relative).
// b. Series. The first term left out is below 2^-148 relative. z at 2^-144
//    is within 52 units (MulHigh 3, the cut 1, V's error on z < 2^126 48);
//    each Horner level within 4.7 units of its scale (0.5 for the
//    coefficient, 3 for MulHigh, a quarter of the level below); z Pa at
//    2^-145 within 40 units, which weigh 2^-12 units of 2^ev on
//    atan v = A 2^ev. So A is within 3 2^s + 2 units.
// c. Fixed point: atan c (and pi/2, pi) within 0.5 u each; atan v within
//    0.2 u (A's 194 units of 2^ev, ev <= -136) and 1 u for the cut. In all
//    2.2 u; the bound used is 4 u. Outside the case of step 5's own
//    exponent the angle is at least atan(1/256) - atan(1/512) > 2^-9, so
//    the normalisation shifts by at most 11 bits.

#include "astrometry/arctangent.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "astrometry/trigonometry_tables.h"
#include "astrometry/wide_arithmetic.h"

namespace vazivirire1 {

namespace arctangent_detail {

namespace {

using namespace trigonometry_tables;
using wide::FromTable;
using wide::i128;
using wide::u128;

// |v| = m 2^exponent, m in [2^127, 2^128), and the error of m in units.
struct Ratio {
  u128 m;
  int exponent;
  bool negative;
  u128 err;
};

// n / d (n != 0, both below 2^84) to 128 bits, times 2^scale.
Ratio Divide(i128 n, u128 d, int scale) {
  const bool negative = n < 0;
  const u128 an = negative ? -static_cast<u128>(n) : static_cast<u128>(n);
  const long double dLeading = wide::Leading(d);
  const wide::ExtendedParts q0 = wide::Split(wide::Leading(an) / dLeading);
  const int shift = -q0.exponent;  // >= 62, as n / d < 2
  const u128 remainder = wide::ShiftLeft(an, shift) - static_cast<u128>(q0.significand) * d;
  const auto signedRemainder = static_cast<i128>(remainder);
  const long double correction =
      (signedRemainder < 0 ? -wide::Leading(-remainder, -60) : wide::Leading(remainder, -60)) /
      dLeading;
  const u128 v = (static_cast<u128>(q0.significand) << 60) +
                 static_cast<u128>(static_cast<i128>(wide::ToInteger(correction)));
  const int s = wide::LeadingZeros(v);
  return {v << s, scale - shift - 60 - s, negative, static_cast<u128>(3) << s};
}

}  // namespace

bool ArctangentWide(long double y, long double x, long double& angle) {
  const long double ax = std::fabs(x);
  const long double ay = std::fabs(y);
  const bool steep = ay > ax;
  const long double larger = steep ? ay : ax;
  // Also false for NaN, which is the smaller side or the larger.
  if (!((steep ? ax : ay) >= ArctangentSmallest && larger >= ArctangentLeastLarger &&
        larger <= DBL_MAX)) {
    return false;
  }

  // The smaller side over the larger, and the table point nearest to it.
  const wide::ExtendedParts near = wide::Split(steep ? ax : ay);
  const wide::ExtendedParts far = wide::Split(steep ? ay : ax);
  const int d = near.exponent - far.exponent;
  const double t = static_cast<double>(steep ? ax : ay) / static_cast<double>(steep ? ay : ax);
  // t is in [0, 1] and either neighbour of a tie serves.
  int k = static_cast<int>(t * 256.0 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  if (d < -10) k = 0;

  // v = (t - c) / (1 + t c) = N / D.
  Ratio v{0, 0, false, 0};
  if (k == 0) {
    v = Divide(static_cast<i128>(near.significand), far.significand, d);
  } else {
    const i128 n = (static_cast<i128>(near.significand) << (d + 18)) -
                   (static_cast<i128>(k) * far.significand << 10);
    const u128 den = (static_cast<u128>(far.significand) << 18) +
                     (static_cast<u128>(k) * near.significand << (d + 10));
    if (n != 0) v = Divide(n, den, 0);
  }

  // atan |v| = A 2^ev.
  u128 a = 0;
  if (v.m != 0) {
    const u128 z = wide::ShiftRight(wide::MulHigh(v.m, v.m), -(2 * v.exponent + 272));
    const u128 zPa = wide::MulHigh(z, wide::Series(ArctangentSeries, z));  // at 2^-145
    a = v.m - (wide::MulHigh(v.m, zPa) >> 17);
  }

  const bool left = x < 0.0L;
  const bool negative = y < 0.0L;
  if (k == 0 && !left && !steep) {
    return wide::RoundToExtended(a, v.exponent, v.err + 2, negative, angle);
  }

  // The quadrant's angle at 2^-126, atan v added or taken away.
  const u128 atanC = FromTable(ArctangentOfStep[k]);
  const u128 halfPi = FromTable(HalfPi);
  const int row = (left ? 2 : 0) + (steep ? 1 : 0);
  const u128 base = row == 0   ? atanC
                    : row == 1 ? halfPi - atanC
                    : row == 2 ? FromTable(Pi) - atanC
                               : halfPi + atanC;
  const u128 atanV = v.m == 0 ? 0 : wide::ShiftRight(a, -(v.exponent + 126));
  const bool add = (row == 0 || row == 3) != v.negative;
  const u128 theta = add ? base + atanV : base - atanV;
  return wide::RoundToExtended(theta, -126, 4, negative, angle);
}

}  // namespace arctangent_detail

long double arctangent_detail::ArctangentSlow(long double y, long double x) {
  using namespace arctangent_detail;
  long double angle = 0.0L;
  if (ArctangentWide(y, x, angle)) return angle;

  // On an axis: the exact angles, with the sign of y kept as atan2l keeps it.
  if (std::isnan(x) || std::isnan(y)) return ArctangentAccurate(y, x);
  if (y == 0.0L) return std::signbit(x) ? std::copysign(QuickPi.hi, y) : y;  // pi, 80-bit
  if (x == 0.0L) return std::copysign(QuickHalfPi.hi, y);
  return ArctangentAccurate(y, x);
}

}  // namespace vazivirire1
