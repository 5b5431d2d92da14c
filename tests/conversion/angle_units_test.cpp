#include "conversion/angle_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "astrometry/constants.h"

namespace vazivirire1 {
namespace {

TEST(AngleUnitsTest, WholeValuesComeOutWhole) {
  EXPECT_EQ(RadiansToHours(0.0), 0.0);
  EXPECT_EQ(RadiansToHours(M_PI), 12.0);
  EXPECT_EQ(RadiansToHours(2 * M_PI), 24.0);
  EXPECT_EQ(RadiansToHours(M_PI / 2), 6.0);
  EXPECT_EQ(RadiansToDegrees(M_PI / 2), 90.0);
  EXPECT_EQ(RadiansToDegrees(-M_PI / 4), -45.0);
  EXPECT_EQ(RadiansToDegrees(-0.0), 0.0);
}

// The steps in the 80-bit format, emulated with binary128 arithmetic and
// rounded to the 64-bit significand after each step: the product first,
// then the quotient, then the double.
double HoursReference(double ra) {
  const long double product = static_cast<long double>(static_cast<__float128>(ra) *
                                                       static_cast<__float128>(DegreesPerRadian));
  const long double quotient = static_cast<long double>(static_cast<__float128>(product) / 15);
  return static_cast<double>(quotient);
}

double DegreesReference(double de) {
  return static_cast<double>(static_cast<long double>(static_cast<__float128>(de) *
                                                      static_cast<__float128>(DegreesPerRadian)));
}

TEST(AngleUnitsTest, AgreesWithAnEmulationOfTheExtendedSteps) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> ra(0.0, 2 * M_PI);
  std::uniform_real_distribution<double> de(-M_PI / 2, M_PI / 2);
  int differsFromDoubleArithmetic = 0;
  for (int i = 0; i < 100000; ++i) {
    const double a = ra(random);
    const double d = de(random);
    ASSERT_EQ(RadiansToHours(a), HoursReference(a)) << std::hexfloat << a;
    ASSERT_EQ(RadiansToDegrees(d), DegreesReference(d)) << std::hexfloat << d;
    if (RadiansToHours(a) != a * (180 / M_PI) / 15) ++differsFromDoubleArithmetic;
  }
  // The emulation is not the same as plain double arithmetic.
  EXPECT_GT(differsFromDoubleArithmetic, 1000);
}

}  // namespace
}  // namespace vazivirire1
