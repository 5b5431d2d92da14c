// SphericalToVector: unit direction vector of a position.
//
// Given:   ra, de  right ascension and declination (radians)
// Returned: v      unit vector in the equatorial rectangular frame
//
// Notes:
// 1. The sines, cosines and the products cd * ca, cd * sa are extended.
// 2. Each component is rounded once to double when it is stored.

#include <cmath>

#include "astrometry/propagation.h"

namespace vazivirire1 {

void SphericalToVector(double ra, double de, coordvector& v) {
  // Sines and cosines of both angles.
  const long double sa = sinl(ra);
  const long double ca = cosl(ra);
  const long double sd = sinl(de);
  const long double cd = cosl(de);

  // Components, each stored.
  v.x = static_cast<double>(cd * ca);
  v.y = static_cast<double>(cd * sa);
  v.z = static_cast<double>(sd);
}

}  // namespace vazivirire1
