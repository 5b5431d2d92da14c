/*
 * Converts radians to hours or degrees in long double, rounding to double once at the end.
 */
#include "conversion/angle_units.h"

#include "astrometry/constants.h"

namespace vazivirire1 {

double RadiansToHours(double ra) {
  // Fifteen degrees make one hour.
  return static_cast<double>((static_cast<long double>(ra) * DegreesPerRadian) / 15.0L);
}

double RadiansToDegrees(double de) {
  return static_cast<double>(static_cast<long double>(de) * DegreesPerRadian);
}

}  // namespace vazivirire1
