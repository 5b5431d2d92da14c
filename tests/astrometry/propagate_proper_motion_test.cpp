#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <ostream>

#include "astrometry/constants.h"
#include "astrometry/propagation.h"
#include "support/row_name.h"
#include "ulp_compare.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::WithinUlps;

struct Motion {
  double t, pmra, pmde, parallax, rv;
};

struct Position {
  double ra, de;
};

// A declination that a case does not pin down.
constexpr double Any = std::numeric_limits<double>::quiet_NaN();

Position Propagate(Position start, const Motion& m) {
  PropagateProperMotion(start.ra, start.de, m.t, m.pmra, m.pmde, m.parallax, m.rv);
  return start;
}

// A star carried from start by motion, and where it must end.
struct MotionCase {
  const char* name;
  Position start;
  Motion motion;
  Position want;
  friend void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }
};

const Motion Slow{8.5, 1e-8, 1e-8, 0.1, 20};

const MotionCase WorkedCases[] = {
    {"approaching star over a millennium",
     {4.5, 0.08},
     {1008.5, -3e-6, 5e-6, 0.5, -100},
     {4.496798401318975, 0.08531619748133724}},
    {"slow receding star", {1, 0.5}, Slow, {1.000000096855305, 0.5000000849985202}},
    {"same motion at the north pole",
     {1, 1.5707963267948966},
     Slow,
     {3.356194489832149, 1.570796206588834}},
    {"westward across ra 0", {1e-9, 0.3}, {8.5, -5e-8, 0, 0, 0}, {6.283184863310156, Any}},
    {"eastward across 2pi", {6.283185307, 0.3}, {8.5, 5e-8, 0, 0, 0}, {4.446898449472769e-7, Any}},
    {"no motion", {1, 0.5}, {8.5, 0, 0, 0, 0}, {1, 0.5}},
    {"negative ra brought into [0, 2pi)", {-1, 0.5}, {0, 0, 0, 0, 0}, {TwoPiDouble - 1, 0.5}},
};

class WorkedCase : public ::testing::TestWithParam<MotionCase> {};

TEST_P(WorkedCase, EndsWhereItShould) {
  const MotionCase& c = GetParam();
  const Position got = Propagate(c.start, c.motion);
  EXPECT_TRUE(WithinUlps(c.want.ra, got.ra)) << "ra";
  if (!std::isnan(c.want.de)) {
    EXPECT_TRUE(WithinUlps(c.want.de, got.de)) << "de";
  }
}

INSTANTIATE_TEST_SUITE_P(PropagateProperMotion, WorkedCase, ::testing::ValuesIn(WorkedCases),
                         RowName());

// Ordinary stars whose result changes in the last bit when one step rounds
// differently (checked by altering each step in turn); the wanted values come
// from rounding_reference.py, an independent high-precision model of the
// rounding steps with the sines, cosines and arctangents correctly rounded,
// and must be met exactly.
const MotionCase RoundingCases[] = {
    {"unrounded square root and radial term",
     {1.7194, -0.4952},
     {80.4, 5.29e-07, -4.25e-07, 0.274, 64.3},
     {1.71944826926633, -0.49523412008324635}},
    {"stored velocity, no fused multiply-add",
     {5.1627, 1.3488},
     {73.3, -1.776e-06, -2.49e-07, 0.029, -64.2},
     {5.162108711204458, 1.348781708204438}},
    {"squared distance in double",
     {2.9278, -0.0501},
     {-82.8, -1.582e-06, 1.07e-06, 0.175, 38.5},
     {2.927931229618057, -0.05018864614434125}},
    {"products with mu in double, extended sines",
     {3.7764, -0.7337},
     {93.6, -1.144e-06, -1.024e-06, 0.107, 13.2},
     {3.7762558329029585, -0.7337958282743278}},
    {"stored rate mu",
     {6.0437, 0.561},
     {33.0, -9.38e-07, -1.122e-06, 0.262, -4.7},
     {6.043663441942706, 0.5609629721601604}},
    // HR 1770 of a test catalogue (10.5 and -6.64745 degrees): the sine of
    // the declination lies 0.0003 of a double's unit past a midpoint; one
    // 0.68 of an 80-bit unit off gave -0.11601988936169708 (-6.6474 in the
    // line file), the exact result keeps the catalogue's value (-6.6475).
    {"correctly rounded sine near a midpoint",
     {0.1832595714594046, -0.11601988936169706},
     {8.5, 0, 0, 0.999999, -8.91},
     {0.18325957145940475, -0.11601988936169706}},
};

class RoundingCase : public ::testing::TestWithParam<MotionCase> {};

TEST_P(RoundingCase, FollowsTheRoundingStepsExactly) {
  const MotionCase& c = GetParam();
  const Position got = Propagate(c.start, c.motion);
  EXPECT_TRUE(WithinUlps(c.want.ra, got.ra, 0)) << "ra";
  EXPECT_TRUE(WithinUlps(c.want.de, got.de, 0)) << "de";
}

INSTANTIATE_TEST_SUITE_P(PropagateProperMotion, RoundingCase, ::testing::ValuesIn(RoundingCases),
                         RowName());

TEST(PropagateProperMotion, ZeroTimeReturnsThePositionExactly) {
  const Position got = Propagate({1, 0.5}, {0, 1e-8, 1e-8, 0.1, 20});
  EXPECT_EQ(got.ra, 1.0);
  EXPECT_EQ(got.de, 0.5);
}

// The radial term is the product rv * parallax: when either is 0 the other
// has no effect at all.
TEST(PropagateProperMotion, RadialTermNeedsParallaxAndRadialVelocity) {
  const Position start{1, 0.5};
  const Position noParallax = Propagate(start, {1000, 1e-6, -2e-6, 0, 20});
  EXPECT_EQ(Propagate(start, {1000, 1e-6, -2e-6, 0, -500}).ra, noParallax.ra);
  EXPECT_EQ(Propagate(start, {1000, 1e-6, -2e-6, 0, -500}).de, noParallax.de);

  const Position noRv = Propagate(start, {1000, 1e-6, -2e-6, 0.1, 0});
  EXPECT_EQ(Propagate(start, {1000, 1e-6, -2e-6, 0.9, 0}).ra, noRv.ra);
  EXPECT_EQ(Propagate(start, {1000, 1e-6, -2e-6, 0.9, 0}).de, noRv.de);

  // With both the radial term does move the star.
  EXPECT_NE(Propagate(start, {1000, 1e-6, -2e-6, 0.9, -500}).de, noRv.de);
}

// Overflow is the one floating failure: the squared distance of a moved point
// far beyond the double range. A star without velocity never overflows.
struct OverflowRow {
  const char* name;
  Motion motion;
  bool overflows;
  friend void PrintTo(const OverflowRow& c, std::ostream* out) { *out << c.name; }
};

const OverflowRow OverflowRows[] = {
    {"moving star, 1e300 years", {1e300, -3e-6, 5e-6, 0.5, -100}, true},
    {"radial motion only, 1e300 years", {1e300, 0, 0, 0.5, -100}, true},
    {"no velocity, 1e300 years", {1e300, 0, 0, 0, 0}, false},
    {"proper motions 0 and no parallax, 1e300 years", {1e300, 0, 0, 0, -100}, false},
    {"proper motions 0 and no rv, 1e300 years", {1e300, 0, 0, 0.5, 0}, false},
    {"moving star, 1e6 years", {1e6, -3e-6, 5e-6, 0.5, -100}, false},
};

class Overflow : public ::testing::TestWithParam<OverflowRow> {};

TEST_P(Overflow, OnlyForAMovingStarOverAHugeTime) {
  const OverflowRow& c = GetParam();
  std::feclearexcept(FE_ALL_EXCEPT);
  const Position got = Propagate({4.5, 0.08}, c.motion);
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW) != 0, c.overflows);
  if (!c.overflows) {
    EXPECT_TRUE(std::isfinite(got.ra) && std::isfinite(got.de));
  }
}

INSTANTIATE_TEST_SUITE_P(PropagateProperMotion, Overflow, ::testing::ValuesIn(OverflowRows),
                         RowName());

}  // namespace
}  // namespace vazivirire1
