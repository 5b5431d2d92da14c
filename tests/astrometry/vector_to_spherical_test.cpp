/*
 * Checks the right ascension and declination computed from vectors of different lengths, including
 * the zero vector and the poles, where a right ascension of 0 is expected. Both angles may differ
 * by 4 units in the last place; since that comparison equates +0 and -0, an expected zero also has
 * its sign bit checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "astrometry/propagation.h"
#include "support/row_name.h"
#include "ulp_compare.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::WithinUlps;

struct DirectionCase {
  const char* name;
  coordvector v;
  double wantRa, wantDe;
  friend void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }
};

// The general vector (3, 4, 5) gives atan2(4, 3) = 0.927 and, with 5 as its length in the plane,
// atan2(5, 5) = pi/4.
const DirectionCase DirectionCases[] = {
    {"zero vector", {0, 0, 0}, 0, 0},
    {"north pole, length 2", {0, 0, 2}, 0, M_PI_2},
    {"south pole, length 3", {0, 0, -3}, 0, -M_PI_2},
    {"ra pi", {-1, 0, 0}, M_PI, 0},
    {"ra -pi/2", {0, -2, 0}, -M_PI_2, 0},
    {"equatorial plane, z = -0", {1, 0, -0.0}, 0, 0},
    {"general vector", {3, 4, 5}, 0.9272952180016122, 0.7853981633974483},
    {"moved point of the worked example",
     {-0.202158159189033, -0.9231217588987756, 0.08081984495342941},
     -1.786386905860612,
     0.08531619748133724},
};

class VectorToSpherical : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(VectorToSpherical, GivesTheDirection) {
  const DirectionCase& c = GetParam();
  // Outside the range of either angle, so an output left unwritten fails.
  double ra = 99, de = 99;
  vazivirire1::VectorToSpherical(c.v, ra, de);
  EXPECT_TRUE(WithinUlps(c.wantRa, ra)) << "ra";
  EXPECT_TRUE(WithinUlps(c.wantDe, de)) << "de";
  // A zero result is +0, never -0.
  if (c.wantRa == 0) {
    EXPECT_FALSE(std::signbit(ra)) << "ra is -0";
  }
  // The row with z = -0 matters here: a plain atan2(-0, 1) is -0.
  if (c.wantDe == 0) {
    EXPECT_FALSE(std::signbit(de)) << "de is -0";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VectorToSpherical, ::testing::ValuesIn(DirectionCases), RowName());

}  // namespace
}  // namespace vazivirire1
