// PropagateProperMotion: position of a star carried over t years by
// straight-line space motion.
//
// Given:    ra, de    position at the catalogue epoch (radians)
//           t         elapsed time, negative for an earlier epoch (years)
//           pmra      proper motion in ra, times cos de (radians per year)
//           pmde      proper motion in de (radians per year)
//           parallax  annual parallax (arcseconds)
//           rv        radial velocity, positive receding (km/s)
// Returned: ra        right ascension at the epoch, in [0, 2pi) (radians)
//           de        declination at the epoch, in [-pi/2, pi/2] (radians)
//
// Notes:
// 1. The star starts at unit distance and moves with constant velocity; the
//    result is the direction of the moved point.
// 2. Extended: the sines and cosines (SineCosine), pmra / cd, the radial term g (never
//    rounded), each velocity component, and ra + 2pi. Stored (rounded once to
//    double): mu, each velocity component, ra + 2pi.
// 3. Double: the products mu * u_y, mu * u_x and the moved point u + t * w.
// 4. The one failure possible is a floating overflow of the squared distance
//    in VectorToSpherical, for a moved point beyond about 1.3e154; it is left
//    in the floating-point status flags for the caller.

#include "astrometry/constants.h"
#include "astrometry/propagation.h"
#include "astrometry/sine_cosine.h"
#include "astrometry/unit_vector.h"

namespace vazivirire1 {

void PropagateProperMotion(double& ra, double& de, double t, double pmra, double pmde,
                           double parallax, double rv) {
  // Sines and cosines of the catalogue position.
  long double sa, ca, sd, cd;
  SineCosine(ra, sa, ca);
  SineCosine(de, sd, cd);

  // Rate of change of ra (radians per year), stored.
  const double mu = static_cast<double>(pmra / cd);

  // Unit vector of the catalogue position, as SphericalToVector gives it.
  const coordvector u = UnitVectorFrom(sa, ca, sd, cd);

  // Radial velocity as a fraction of the star's distance per year.
  const long double g = (static_cast<long double>(rv) * ParsecsPerYearPerKmPerSecond) * parallax;

  // Velocity in units of the star's distance per year, each component stored.
  const double minusMuUy = -mu * u.y;  // both products in double
  const double muUx = mu * u.x;
  coordvector w;
  w.x = static_cast<double>(
      (static_cast<long double>(minusMuUy) - (static_cast<long double>(pmde) * ca) * sd) +
      static_cast<long double>(u.x) * g);
  w.y = static_cast<double>(
      (static_cast<long double>(muUx) - (static_cast<long double>(pmde) * sa) * sd) +
      static_cast<long double>(u.y) * g);
  w.z =
      static_cast<double>(static_cast<long double>(pmde) * cd + static_cast<long double>(u.z) * g);

  // Moved point.
  coordvector p;
  p.x = u.x + t * w.x;
  p.y = u.y + t * w.y;
  p.z = u.z + t * w.z;

  // Its direction.
  VectorToSpherical(p, ra, de);

  // Right ascension brought into [0, 2pi).
  ra = ReduceAngle(static_cast<double>(static_cast<long double>(ra) + TwoPiExtended), TwoPiDouble);
}

}  // namespace vazivirire1
