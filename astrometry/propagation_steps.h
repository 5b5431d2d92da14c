#pragma once
// The steps of PropagateProperMotion, inline, so that one star or two at a
// time can be taken through them with the same operations in the same order.

#include <cmath>

#include "astrometry/arctangent.h"
#include "astrometry/constants.h"
#include "astrometry/coordvector.h"
#include "astrometry/propagation.h"
#include "astrometry/sine_cosine.h"
#include "astrometry/unit_vector.h"

namespace vazivirire1::propagation_steps {

// Sines and cosines of a catalogue position (ra, de).
struct PositionTrig {
  long double sa, ca, sd, cd;
};
inline PositionTrig TrigOf(double ra, double de) {
  PositionTrig s;
  SineCosine(ra, s.sa, s.ca);
  SineCosine(de, s.sd, s.cd);
  return s;
}
// The moved point of a star, from the sines and cosines s of its catalogue
// position, after t years of motion m; see propagate_proper_motion.cpp for
// where each value is rounded.
inline coordvector MovedPoint(const PositionTrig& s, const SpaceMotion& m, double t) {
  const long double sa = s.sa, ca = s.ca, sd = s.sd, cd = s.cd;

  // Rate of change of ra (radians per year), stored.
  const double mu = static_cast<double>(m.pmra / cd);

  // Unit vector of the catalogue position, as SphericalToVector gives it.
  const coordvector u = UnitVectorFrom(sa, ca, sd, cd);

  // Radial velocity as a fraction of the star's distance per year.
  const long double g =
      (static_cast<long double>(m.rv) * ParsecsPerYearPerKmPerSecond) * m.parallax;

  // Velocity in units of the star's distance per year, each component stored.
  const double minusMuUy = -mu * u.y;  // both products in double
  const double muUx = mu * u.x;
  coordvector w;
  w.x = static_cast<double>(
      (static_cast<long double>(minusMuUy) - (static_cast<long double>(m.pmde) * ca) * sd) +
      static_cast<long double>(u.x) * g);
  w.y = static_cast<double>(
      (static_cast<long double>(muUx) - (static_cast<long double>(m.pmde) * sa) * sd) +
      static_cast<long double>(u.y) * g);
  w.z = static_cast<double>(static_cast<long double>(m.pmde) * cd +
                            static_cast<long double>(u.z) * g);

  // Moved point.
  return coordvector{u.x + t * w.x, u.y + t * w.y, u.z + t * w.z};
}

// The same from the catalogue position (ra, de) itself.
inline coordvector MovedPoint(double ra, double de, const SpaceMotion& m, double t) {
  return MovedPoint(TrigOf(ra, de), m, t);
}

// Squared distance of v from the z axis, in double: where a huge vector
// overflows.
inline double AxisDistanceSquared(const coordvector& v) { return v.x * v.x + v.y * v.y; }

// Right ascension of v in [-pi, pi], r its squared distance from the z axis.
inline double RightAscensionOf(const coordvector& v, double r) {
  return r == 0.0 ? 0.0 : static_cast<double>(Arctangent2(v.y, v.x));
}

// Declination of v in [-pi/2, pi/2]; the square root enters the arctangent
// unrounded. sqrtl is the x87 fsqrt, inline; the compiler calls the library
// only for a NaN, whose root raises no flag of the run's.
inline double DeclinationOf(const coordvector& v, double r) {
  return v.z == 0.0 ? 0.0 : static_cast<double>(Arctangent2(v.z, sqrtl(r)));
}

// A right ascension in [-pi, pi] brought into [0, 2pi).
inline double FullTurnRightAscension(double ra) {
  return ReduceAngle(static_cast<double>(static_cast<long double>(ra) + TwoPiExtended),
                     TwoPiDouble);
}

}  // namespace vazivirire1::propagation_steps
