/*
 * Carries one star along a straight line for t years, giving the result that the propagation is
 * compared with. The angles become a unit vector, the motions, parallax and radial velocity give
 * its yearly change, and the moved vector is turned back into angles. Where a value is cast to
 * double, and in which order the terms are joined, decides the last bits of the result.
 */
#include "reference_propagation.h"

#include <cmath>

#include "astrometry/constants.h"
#include "astrometry/extended_reference.h"

namespace vazivirire1::testing {

namespace {

void ToSpherical(double x, double y, double z, double& ra, double& de) {
  const double r = x * x + y * y;
  ra = r == 0.0 ? 0.0 : static_cast<double>(ReferenceArctangent2(y, x));
  de = z == 0.0 ? 0.0 : static_cast<double>(ReferenceArctangent2(z, sqrtl(r)));
}

// What is left of a after whole multiples of b, with the sign of a. The caller adds a full turn
// first, so -1 arrives as 5.28 and stays, while 1 arrives as 7.28 and goes back to 1.
double Reduce(double a, double b) {
  const double n = std::trunc(a / b);
  return static_cast<double>(static_cast<long double>(a) -
                             static_cast<long double>(n) * static_cast<long double>(b));
}

}  // namespace

// Each step rounds where the propagation's own routine does; only the
// sines, cosines and arctangents come from MPFR, correctly rounded.
void ReferencePropagateProperMotion(double& ra, double& de, double t, double pmra, double pmde,
                                    double parallax, double rv) {
  long double sa = 0.0L;
  long double ca = 0.0L;
  long double sd = 0.0L;
  long double cd = 0.0L;
  ReferenceSineCosine(ra, sa, ca);
  ReferenceSineCosine(de, sd, cd);
  // At a declination of M_PI_2 the cosine is about 6e-17, not zero, so this quotient is huge but
  // finite, and multiplying by ux or uy brings it back to size.
  const double mu = static_cast<double>(pmra / cd);
  const double ux = static_cast<double>(cd * ca);
  const double uy = static_cast<double>(cd * sa);
  const double uz = static_cast<double>(sd);
  const long double g = (static_cast<long double>(rv) * ParsecsPerYearPerKmPerSecond) * parallax;
  const double minus_mu_uy = -mu * uy;
  const double mu_ux = mu * ux;
  const double wx = static_cast<double>(
      (static_cast<long double>(minus_mu_uy) - (static_cast<long double>(pmde) * ca) * sd) +
      static_cast<long double>(ux) * g);
  const double wy = static_cast<double>(
      (static_cast<long double>(mu_ux) - (static_cast<long double>(pmde) * sa) * sd) +
      static_cast<long double>(uy) * g);
  const double wz =
      static_cast<double>(static_cast<long double>(pmde) * cd + static_cast<long double>(uz) * g);
  // The moved vector is not scaled back to unit length, since the arctangents depend only on
  // ratios.
  ToSpherical(ux + t * wx, uy + t * wy, uz + t * wz, ra, de);
  ra = Reduce(static_cast<double>(static_cast<long double>(ra) + TwoPiExtended), TwoPiDouble);
}

}  // namespace vazivirire1::testing
