#pragma once
// The two-argument arctangent in the 80-bit format, by a table and a
// polynomial of our own: the same on every x86-64 processor, since only
// additions, multiplications, divisions and conversions take part (no x87
// fpatan, except for infinite or NaN arguments).
//
// Method, for finite nonzero x and y:
// 1. t = min(|x|, |y|) / max(|x|, |y|) in [0, 1], in double.
// 2. c = k/64, the nearest to t; u = (t - c) / (1 + t c), so that
//    atan t = atan c + atan u with |u| <= 1/128. u is formed in the 80-bit
//    format from |x| and |y| themselves, as (min - c max) / (max + c min).
// 3. atan u by its Taylor series to u^9; the terms left out are below 2^-70.
// 4. The angle of the quadrant, atan c, pi/2 - atan c, pi - atan c or
//    pi/2 + atan c, comes from a table as an 80-bit value plus a double
//    correction; atan u is added to or taken from it, and the sign of y set.
// The error is about one unit in the last place of the 80-bit format.

#include <cfloat>
#include <cmath>

namespace vazivirire1 {

namespace arctangent_detail {

struct TableAngle {
  long double hi;  // rounded to the 80-bit format
  double lo;       // the rest, rounded to double
};

// For c = k/64: atan c, pi/2 - atan c, pi - atan c, pi/2 + atan c.
struct TableAngles {
  TableAngle angle[4];
};
extern const TableAngles kArctangentTable[65];

// Zeros, and magnitudes beyond the double range (infinities, NaN, huge
// 80-bit values).
long double ArctangentOffPath(long double y, long double x);

}  // namespace arctangent_detail

// The angle of the point (x, y) in [-pi, pi], as atan2l gives it.
inline long double Arctangent2(long double y, long double x) {
  using namespace arctangent_detail;
  const long double ax = std::fabs(x);
  const long double ay = std::fabs(y);
  if (!(ax > 0.0L && ay > 0.0L && ax <= DBL_MAX && ay <= DBL_MAX)) {
    return ArctangentOffPath(y, x);
  }

  // The nearest table point to the ratio t in [0, 1], from the ratio in
  // double (it only chooses the point).
  const bool steep = ay > ax;
  const long double near_side = steep ? ax : ay;
  const long double far_side = steep ? ay : ax;
  const double t = static_cast<double>(near_side) / static_cast<double>(far_side);
  // t is in [0, 1] and either neighbour of a tie serves, so adding a half
  // and truncating is exact enough.
  const int k = static_cast<int>(t * 64.0 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  const double c = k * (1.0 / 64.0);

  // atan t = atan c + atan u, u = (t - c) / (1 + t c) formed with one
  // division.
  const long double u = (near_side - c * far_side) / (far_side + c * near_side);
  const long double u2 = u * u;
  const long double atan_u =
      u + u * (u2 * (-1.0L / 3.0L + u2 * (1.0 / 5.0 + u2 * (-1.0 / 7.0 + u2 * (1.0 / 9.0)))));

  // The quadrant's angle from the table; atan u counts against it in the
  // second and third rows.
  const bool left = x < 0.0L;
  const int row = (left ? 2 : 0) + (steep ? 1 : 0);
  const TableAngle& base = kArctangentTable[k].angle[row];
  const long double theta = base.hi + (base.lo + (row == 1 || row == 2 ? -atan_u : atan_u));
  return y < 0.0L ? -theta : theta;
}

}  // namespace vazivirire1
