#include <cfloat>
#include <cmath>

#include "astrometry/arctangent.h"

namespace vazivirire1::arctangent_detail {

namespace {
// pi and pi/2 rounded to the 80-bit format.
constexpr long double kPi = 0xC90FDAA22168C235p-62L;
constexpr long double kHalfPi = 0xC90FDAA22168C235p-63L;
}  // namespace

long double ArctangentOffPath(long double y, long double x) {
  // Infinities and NaN come only from a vector that has overflowed, and the
  // propagation's own values never leave the double range.
  if (!(std::fabs(x) <= DBL_MAX) || !(std::fabs(y) <= DBL_MAX)) return atan2l(y, x);

  // On an axis: the exact angles, with the sign of y kept as atan2l keeps it.
  if (y == 0.0L) return std::signbit(x) ? std::copysign(kPi, y) : y;
  return std::copysign(kHalfPi, y);
}

}  // namespace vazivirire1::arctangent_detail
