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

// One star alone is one long chain of dependent 80-bit operations: GCC's
// scheduling before register allocation, with the eight x87 registers
// counted, takes about 6 % off it (measured); the pair, two chains side by
// side in its own file, takes more that way and keeps the default.
// Scheduling moves operations and changes none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("schedule-insns", "sched-pressure")
#endif

#include "astrometry/propagation.h"
#include "astrometry/propagation_steps.h"

namespace vazivirire1 {

using namespace propagation_steps;

void PropagateProperMotion(double& ra, double& de, double t, double pmra, double pmde,
                           double parallax, double rv) {
  const coordvector p = MovedPoint(ra, de, {pmra, pmde, parallax, rv}, t);
  const double r = AxisDistanceSquared(p);
  ra = FullTurnRightAscension(RightAscensionOf(p, r));
  de = DeclinationOf(p, r);
}

}  // namespace vazivirire1
