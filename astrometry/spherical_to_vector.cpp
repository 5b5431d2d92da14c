// SphericalToVector: unit direction vector of a position.
//
// Given:   ra, de  right ascension and declination (radians)
// Returned: v      unit vector in the equatorial rectangular frame
//
// Notes:
// 1. The sines and cosines (SineCosine) and the products cd * ca, cd * sa are extended.
// 2. Each component is rounded once to double when it is stored.

#include "astrometry/propagation.h"
#include "astrometry/sine_cosine.h"
#include "astrometry/unit_vector.h"

namespace vazivirire1 {

void SphericalToVector(double ra, double de, coordvector& v) {
  // Sines and cosines of both angles.
  long double sa, ca, sd, cd;
  SineCosine(ra, sa, ca);
  SineCosine(de, sd, cd);

  // Components, each stored.
  v = UnitVectorFrom(sa, ca, sd, cd);
}

}  // namespace vazivirire1
