/*
 * Checks that a right ascension and a declination in radians become the matching unit vector. Each
 * case goes through one conversion, and the three components are compared separately, each to
 * within 4 units in the last place, so a failure names its axis.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "astrometry/propagation.h"
#include "support/row_name.h"
#include "ulp_compare.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::WithinUlps;

struct UnitVectorCase {
  const char* name;
  double ra, de;
  coordvector want;
  friend void PrintTo(const UnitVectorCase& c, std::ostream* out) { *out << c.name; }
};

class SphericalToVector : public ::testing::TestWithParam<UnitVectorCase> {};

TEST_P(SphericalToVector, GivesTheUnitVector) {
  const UnitVectorCase& c = GetParam();
  coordvector v{};
  vazivirire1::SphericalToVector(c.ra, c.de, v);
  EXPECT_TRUE(WithinUlps(c.want.x, v.x)) << "x";
  EXPECT_TRUE(WithinUlps(c.want.y, v.y)) << "y";
  EXPECT_TRUE(WithinUlps(c.want.z, v.z)) << "z";
}

// The second case is x = cos 0.5 * cos 1, y = cos 0.5 * sin 1, z = sin 0.5: three unequal
// components, so swapped axes show.
INSTANTIATE_TEST_SUITE_P(Cases, SphericalToVector,
                         ::testing::Values(UnitVectorCase{"origin of ra and de", 0, 0, {1, 0, 0}},
                                           UnitVectorCase{"ra 1, de 0.5",
                                                          1,
                                                          0.5,
                                                          {0.4741598817790378, 0.7384602626041287,
                                                           0.479425538604203}}),
                         RowName());

}  // namespace
}  // namespace vazivirire1
