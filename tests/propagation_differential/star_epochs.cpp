#include "star_epochs.h"

#include <cfloat>
#include <cmath>

#include "astrometry/constants.h"

namespace vazivirire1::testing {

namespace {

constexpr double RadiansPerMas = 4.84813681109536e-9;  // a milliarcsecond (per year) in radians

// The catalogue's units to the star table's, as its loader converts them.
double DegreesToRadians(double degrees) {
  return static_cast<double>(static_cast<long double>(degrees) * RadiansPerDegree);
}
double MasToRadians(double mas) {
  return static_cast<double>(((static_cast<long double>(mas) * RadiansPerDegree) / 1000.0L) /
                             3600.0L);
}

// The largest magnitudes that the columns hold ("-9.9e307" in the eight
// columns of a proper motion, "-9e307" in the six of the parallax), and the
// largest epoch.
constexpr double LargestProperMotion = 9.9e307;  // mas per year
constexpr double LargestParallax = 9e307;        // mas

}  // namespace

double StarEpochSource::RightAscension() {
  switch (random_() % 8) {
    case 0:
      return Uniform(0.0, 1e-6);  // just east of 0
    case 1:
      return TwoPiDouble - Uniform(0.0, 1e-6);  // just west of 2pi
    case 2:
      return Uniform(-TwoPiDouble, 2.0 * TwoPiDouble);  // outside [0, 2pi), as a file may hold
    default:
      return Uniform(0.0, TwoPiDouble);
  }
}

double StarEpochSource::Declination() {
  switch (random_() % 8) {
    case 0:
      return M_PI_2 - Uniform(0.0, 1e-6);  // near the north pole
    case 1:
      return -M_PI_2 + Uniform(0.0, 1e-6);  // near the south pole
    case 2:
      return random_() % 2 == 0 ? M_PI_2 : -M_PI_2;
    default:
      return std::asin(Uniform(-1.0, 1.0));  // evenly over the sky
  }
}

double StarEpochSource::ProperMotion() {
  switch (random_() % 4) {
    case 0:
      return 0.0;
    case 1:
      return Uniform(-10400.0, 10400.0) * RadiansPerMas;  // up to the fastest known
    default:
      return Uniform(-200.0, 200.0) * RadiansPerMas;
  }
}

double StarEpochSource::Parallax() {
  switch (random_() % 4) {
    case 0:
      return 0.0;
    case 1:
      return Uniform(0.0, 0.77);  // up to the nearest star
    default:
      return Uniform(0.0, 0.05);
  }
}

double StarEpochSource::RadialVelocity() {
  switch (random_() % 4) {
    case 0:
      return 0.0;
    case 1:
      return Uniform(-600.0, 600.0);
    default:
      return Uniform(-60.0, 60.0);
  }
}

double StarEpochSource::Years() {
  switch (random_() % 4) {
    case 0:
      return Uniform(-1e5, 1e5);
    case 1:
      return Uniform(-10.0, 10.0);
    default:
      return Uniform(-4000.0, 2500.0);
  }
}

double StarEpochSource::Extreme(double largest) {
  double magnitude = 0.0;
  switch (random_() % 4) {
    case 0:
      magnitude = largest;
      break;
    case 1:
      magnitude = DBL_TRUE_MIN * static_cast<double>(1 + random_() % 4);
      break;
    default:  // 10^-324 .. largest, evenly in the exponent
      magnitude = std::pow(10.0, Uniform(-323.0, std::log10(largest)));
      break;
  }
  return random_() % 2 == 0 ? magnitude : -magnitude;
}

StarEpoch StarEpochSource::Hostile() {
  StarEpoch s = Next();  // a realistic star to start from
  const auto odds = [this] { return random_() % 2 == 0; };
  if (odds()) s.ra = DegreesToRadians(Extreme(DBL_MAX));
  if (odds()) s.de = DegreesToRadians(Extreme(DBL_MAX));
  if (odds()) s.pmra = MasToRadians(Extreme(LargestProperMotion));
  if (odds()) s.pmde = MasToRadians(Extreme(LargestProperMotion));
  if (odds()) s.parallax = Extreme(LargestParallax) / 1000.0;
  if (odds()) s.rv = Extreme(DBL_MAX);
  if (odds()) s.t = Extreme(DBL_MAX);
  return s;
}

StarEpoch StarEpochSource::Next() {
  if (random_() % 16 == 0) return Hostile();
  StarEpoch s;
  s.ra = RightAscension();
  s.de = Declination();
  s.pmra = ProperMotion();
  s.pmde = ProperMotion();
  s.parallax = Parallax();
  s.rv = RadialVelocity();
  s.t = Years();
  return s;
}

}  // namespace vazivirire1::testing
