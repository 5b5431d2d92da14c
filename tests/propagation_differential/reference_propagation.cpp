#include "reference_propagation.h"

#include <cmath>

#include "astrometry/constants.h"
#include "astrometry/extended_reference.h"

namespace vazivirire1::testing {

namespace {

using E = long double;

// The operations of the scheme, each noting whether it overflowed: an
// infinite result where every operand is finite.
class Steps {
 public:
  bool overflowed() const { return overflowed_; }

  double Stored(E x) { return Note(static_cast<double>(x), std::isfinite(x)); }
  double Mul(double a, double b) { return Note(a * b, Finite(a, b)); }
  double Add(double a, double b) { return Note(a + b, Finite(a, b)); }
  E MulE(E a, E b) { return Note(a * b, Finite(a, b)); }
  E DivE(E a, E b) { return Note(a / b, Finite(a, b)); }
  E AddE(E a, E b) { return Note(a + b, Finite(a, b)); }
  E SubE(E a, E b) { return Note(a - b, Finite(a, b)); }

 private:
  static bool Finite(E a, E b) { return std::isfinite(a) && std::isfinite(b); }
  template <typename T>
  T Note(T result, bool finiteOperands) {
    if (finiteOperands && std::isinf(result)) overflowed_ = true;
    return result;
  }
  bool overflowed_ = false;
};

// ra and de of (x, y, z): the squared distance from the z axis in double, its
// square root in extended, unrounded, into the arctangent.
void ToSpherical(Steps& s, double x, double y, double z, double& ra, double& de) {
  const double r = s.Add(s.Mul(x, x), s.Mul(y, y));
  ra = r == 0.0 ? 0.0 : s.Stored(ReferenceArctangent2(y, x));
  de = z == 0.0 ? 0.0 : s.Stored(ReferenceArctangent2(z, sqrtl(r)));
}

double Reduce(Steps& s, double a, double b) {
  const double n = std::trunc(a / b);  // |a| <= 2pi + pi, b = 2pi: never overflows
  return s.Stored(s.SubE(a, s.MulE(n, b)));
}

}  // namespace

// Each step rounds where the propagation's own routine does; only the
// sines, cosines and arctangents come from MPFR, correctly rounded.
ReferenceOutcome ReferencePropagateProperMotion(double ra, double de, double t, double pmra,
                                                double pmde, double parallax, double rv) {
  Steps s;
  E sa = 0.0L;
  E ca = 0.0L;
  E sd = 0.0L;
  E cd = 0.0L;
  ReferenceSineCosine(ra, sa, ca);
  ReferenceSineCosine(de, sd, cd);
  const double mu = s.Stored(s.DivE(pmra, cd));
  const double ux = s.Stored(s.MulE(cd, ca));
  const double uy = s.Stored(s.MulE(cd, sa));
  const double uz = s.Stored(sd);
  const E g = s.MulE(s.MulE(rv, ParsecsPerYearPerKmPerSecond), parallax);
  const double minusMuUy = s.Mul(-mu, uy);
  const double muUx = s.Mul(mu, ux);
  const double wx =
      s.Stored(s.AddE(s.SubE(minusMuUy, s.MulE(s.MulE(pmde, ca), sd)), s.MulE(ux, g)));
  const double wy = s.Stored(s.AddE(s.SubE(muUx, s.MulE(s.MulE(pmde, sa), sd)), s.MulE(uy, g)));
  const double wz = s.Stored(s.AddE(s.MulE(pmde, cd), s.MulE(uz, g)));
  ReferenceOutcome out{0.0, 0.0, false};
  ToSpherical(s, s.Add(ux, s.Mul(t, wx)), s.Add(uy, s.Mul(t, wy)), s.Add(uz, s.Mul(t, wz)), out.ra,
              out.de);
  out.ra = Reduce(s, s.Stored(s.AddE(out.ra, TwoPiExtended)), TwoPiDouble);
  out.overflowed = s.overflowed();
  return out;
}

}  // namespace vazivirire1::testing
