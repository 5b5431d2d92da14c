#include <gtest/gtest.h>

#include <cmath>

#include "astrometry/propagation.h"
#include "ulp_compare.h"

namespace vazivirire1 {
namespace {

using testing::WithinUlps;

TEST(VectorToSpherical, GivesTheDirection) {
  struct Case {
    const char* name;
    coordvector v;
    double want_ra, want_de;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double ra = 99, de = 99;
    VectorToSpherical(c.v, ra, de);
    EXPECT_TRUE(WithinUlps(c.want_ra, ra)) << "ra";
    EXPECT_TRUE(WithinUlps(c.want_de, de)) << "de";
    // A zero result is +0, never -0.
    if (c.want_ra == 0) {
      EXPECT_FALSE(std::signbit(ra)) << "ra is -0";
    }
    if (c.want_de == 0) {
      EXPECT_FALSE(std::signbit(de)) << "de is -0";
    }
  }
}

}  // namespace
}  // namespace vazivirire1
