#pragma once
// Space-motion propagation of a star position. Free routines that keep no
// state; which steps run in the 80-bit format is noted in each source file.
//
// Each requires the floating-point mode that FloatingPointMode holds (the
// x87 precision control at 64 bits, rounding to nearest), which a run
// establishes before it carries a star. The status flags they raise are
// those of their own operations alone (the library calls in them, MPFR,
// leave the flags as they were), so an overflow flag after a call is the
// overflow of the propagation.

#include "astrometry/coordvector.h"

namespace vazivirire1 {

// Unit vector of (ra, de), radians.
void SphericalToVector(double ra, double de, coordvector& v);

// Direction of v (any length) as ra in [-pi, pi] and de in [-pi/2, pi/2].
void VectorToSpherical(coordvector v, double& ra, double& de);

// a - trunc(a / b) * b: the remainder with the sign of a.
double ReduceAngle(double a, double b);

// Carries (ra, de) at the catalogue epoch over t years by straight-line space
// motion. pmra (times cos de) and pmde in radians per year, parallax in
// arcseconds, rv in km/s (positive receding). ra comes back in [0, 2pi).
void PropagateProperMotion(double& ra, double& de, double t, double pmra, double pmde,
                           double parallax, double rv);

// A position, radians, and a space motion in the units of PropagateProperMotion.
struct StarPosition {
  double ra;
  double de;
};
struct SpaceMotion {
  double pmra;
  double pmde;
  double parallax;
  double rv;
};

// Two stars carried over the same t years, each as PropagateProperMotion
// carries it (the same operations in the same order, so the same doubles):
// the two end stars of a segment in one call.
void PropagateProperMotionPair(StarPosition& a, const SpaceMotion& ma, StarPosition& b,
                               const SpaceMotion& mb, double t);

}  // namespace vazivirire1
