#include "star_epochs.h"

#include <cmath>

#include "astrometry/constants.h"

namespace vazivirire1::testing {

namespace {

constexpr double RadiansPerMas = 4.84813681109536e-9;  // a milliarcsecond (per year) in radians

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

StarEpoch StarEpochSource::Next() {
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
