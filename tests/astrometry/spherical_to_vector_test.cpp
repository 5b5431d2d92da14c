#include <gtest/gtest.h>

#include "astrometry/propagation.h"
#include "ulp_compare.h"

namespace vazivirire1 {
namespace {

using testing::WithinUlps;

TEST(SphericalToVector, GivesTheUnitVector) {
  struct Case {
    const char* name;
    double ra, de;
    coordvector want;
  };
  const Case cases[] = {
      {"origin of ra and de", 0, 0, {1, 0, 0}},
      {"ra 1, de 0.5", 1, 0.5, {0.4741598817790378, 0.7384602626041287, 0.479425538604203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coordvector v{};
    SphericalToVector(c.ra, c.de, v);
    EXPECT_TRUE(WithinUlps(c.want.x, v.x)) << "x";
    EXPECT_TRUE(WithinUlps(c.want.y, v.y)) << "y";
    EXPECT_TRUE(WithinUlps(c.want.z, v.z)) << "z";
  }
}

}  // namespace
}  // namespace vazivirire1
