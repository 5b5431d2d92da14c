// VectorToSpherical: direction of a vector as right ascension and declination.
//
// Given:    v       vector in the equatorial rectangular frame (any length)
// Returned: ra      right ascension in [-pi, pi] (radians)
//           de      declination in [-pi/2, pi/2] (radians)
//
// Notes:
// 1. The squared distance from the z axis is double; it is where a huge
//    vector overflows.
// 2. The arctangents (Arctangent2) and the square root are extended; the square root
//    enters the arctangent without being rounded to double. ra and de are
//    each rounded once to double.
// 3. The zero vector gives (0, 0); a vector on the z axis gives ra = 0; a
//    vector in the equatorial plane (z = +0 or -0) gives de = +0.

#include "astrometry/propagation.h"
#include "astrometry/propagation_steps.h"

namespace vazivirire1 {

void VectorToSpherical(coordvector v, double& ra, double& de) {
  using namespace propagation_steps;
  const double r = AxisDistanceSquared(v);
  ra = RightAscensionOf(v, r);
  de = DeclinationOf(v, r);
}

}  // namespace vazivirire1
