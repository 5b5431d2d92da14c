// The propagation's own sine, cosine and arctangent against the C library's
// sincosl and atan2l, in units in the last place of the 80-bit format.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "astrometry/arctangent.h"
#include "astrometry/sine_cosine.h"

namespace vazivirire1 {
namespace {

// |got - want| in units in the last place of want (80-bit format).
long double ExtendedUlps(long double got, long double want) {
  if (got == want) return 0.0L;
  int exponent = 0;
  std::frexp(want, &exponent);
  return std::fabs(got - want) / std::ldexp(1.0L, exponent - 64);
}

constexpr long double MaxUlps = 2.0L;

TEST(SineCosine, WithinTwoUnitsOfTheCLibrary) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> angle(-7.0, 7.0);
  std::uniform_real_distribution<double> offset(-1e-9, 1e-9);
  for (int i = 0; i < 1'000'000; ++i) {
    // Anywhere, near multiples of pi/32 (the table points, pi/2 among them),
    // and beyond the reduction's limit.
    double x = angle(random);
    if (i % 3 == 1) x = std::nearbyint(x * 32.0 / M_PI) * (M_PI / 32.0) + offset(random);
    if (i % 97 == 0) x *= 1e4;
    long double s = 0.0L;
    long double c = 0.0L;
    SineCosine(x, s, c);
    ASSERT_LE(ExtendedUlps(s, sinl(x)), MaxUlps) << "sin of " << x;
    ASSERT_LE(ExtendedUlps(c, cosl(x)), MaxUlps) << "cos of " << x;
  }
}

TEST(SineCosine, ExactWhereTheValueIs) {
  long double s = 1.0L;
  long double c = 0.0L;
  SineCosine(0.0, s, c);
  EXPECT_EQ(s, 0.0L);
  EXPECT_EQ(c, 1.0L);
  // The catalogue's +90 degrees: the cosine is the small remainder
  // cos(1.5707963267948966) = 6.123233995736766e-17, to the last digit.
  SineCosine(1.5707963267948966, s, c);
  EXPECT_EQ(s, 1.0L);
  EXPECT_EQ(c, cosl(1.5707963267948966));
}

TEST(Arctangent2, WithinTwoUnitsOfTheCLibrary) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> side(-1.0, 1.0);
  std::uniform_real_distribution<double> scale(-300.0, 300.0);
  for (int i = 0; i < 1'000'000; ++i) {
    const double y = side(random) * std::pow(10.0, i % 5 == 0 ? scale(random) : 0.0);
    const double x = side(random) * std::pow(10.0, i % 7 == 0 ? scale(random) : 0.0);
    // Both argument kinds of the propagation: two doubles, and a double
    // with the unrounded square root of a double.
    const long double x_arg = i % 2 == 0 ? static_cast<long double>(x) : sqrtl(x * x);
    ASSERT_LE(ExtendedUlps(Arctangent2(y, x_arg), atan2l(y, x_arg)), MaxUlps)
        << "atan2(" << y << ", " << static_cast<double>(x_arg) << ")";
  }
}

TEST(Arctangent2, AxesAndZerosAsTheCLibraryGivesThem) {
  const struct {
    const char* name;
    long double y, x;
  } rows[] = {
      {"positive x axis", 0.0L, 2.0L},
      {"positive x axis, -0", -0.0L, 2.0L},
      {"negative x axis", 0.0L, -2.0L},
      {"negative x axis, -0", -0.0L, -2.0L},
      {"positive y axis", 3.0L, 0.0L},
      {"negative y axis", -3.0L, -0.0L},
      {"origin", 0.0L, 0.0L},
      {"origin from the left", -0.0L, -0.0L},
      {"diagonal", 1.0L, 1.0L},
      {"third quadrant diagonal", -1.0L, -1.0L},
      {"infinite", INFINITY, 1.0L},
      {"not a number", NAN, 1.0L},
      {"beyond double", 1e4000L, 1e3999L},
      {"tiny slope", 1e-300L, 1.0L},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const long double got = Arctangent2(row.y, row.x);
    const long double want = atan2l(row.y, row.x);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_LE(ExtendedUlps(got, want), MaxUlps);
      EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
  }
}

}  // namespace
}  // namespace vazivirire1
