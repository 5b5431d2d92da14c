#pragma once
// Generated stars and epochs for the differential test of the propagation.

#include <cstdint>
#include <random>

namespace vazivirire1::testing {

// One star, in the units of the star table, and the years to carry it.
struct StarEpoch {
  double ra, de, t, pmra, pmde, parallax, rv;
};

// Draws stars of every kind the catalogue can hold: positions anywhere on the
// sky, right ascensions near 0 and 2pi, declinations within 1e-6 of the poles
// and at +-90 degrees exactly; realistic motions and the largest that real
// stars have, combined at random; and epochs up to 1e5 years either way. One
// star in sixteen is hostile: each of its values, with even odds, anything
// its catalogue column or the epoch can hold (from the least subnormal
// double to the largest, at any scale between), else a realistic one.
class StarEpochSource {
 public:
  explicit StarEpochSource(std::uint64_t seed) : random_(seed) {}
  StarEpoch Next();

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  double RightAscension();
  double Declination();
  double ProperMotion();    // radians per year
  double Parallax();        // arcseconds
  double RadialVelocity();  // km/s
  double Years();
  StarEpoch Hostile();
  double Extreme(double largest);  // +-(the least double .. largest), log-uniform

  std::mt19937_64 random_;
};

}  // namespace vazivirire1::testing
