// The floating-point mode that the propagation needs, held whatever mode the
// caller left: the same doubles as in the process's own mode, no trap, and
// the caller's mode back at the end.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "astrometry/arctangent.h"
#include "astrometry/floating_point_mode.h"
#include "astrometry/propagation.h"
#include "astrometry/propagation_steps.h"
#include "astrometry/sine_cosine.h"
#include "support/foreign_float_mode.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::CurrentSse;
using testing::CurrentX87;
using testing::ForeignFloatMode;
using testing::RowName;

struct Star {
  double ra, de, t, pmra, pmde, parallax, rv;
};

// Ordinary stars, one whose velocity is a subnormal double, and one that
// overflows.
const Star Stars[] = {
    {4.5, 0.08, 1008.5, -3e-6, 5e-6, 0.5, -100},
    {1, 0.5, 8.5, 1e-8, 1e-8, 0.1, 20},
    {1, 1.5707963267948966, 8.5, 1e-8, 1e-8, 0.1, 20},
    {0.1832595714594046, -0.11601988936169706, 8.5, 0, 0, 0.999999, -8.91},
    {5.1627, 1.3488, 73.3, -1.776e-06, -2.49e-07, 0.029, -64.2},
    {2.9278, -0.0501, -82.8, -1.582e-06, 1.07e-06, 0.175, 38.5},
    {1, 0.5, 1e300, 1e-310, 0, 0, 0},
    {4.5, 0.08, 1e300, -3e-6, 5e-6, 0.5, -100},
};
constexpr std::size_t OverflowingStar = 7;

struct Carried {
  std::vector<std::uint64_t> bits;
  bool overflowed = false;
};

void AddBits(std::vector<std::uint64_t>& bits, long double v) {
  std::uint64_t words[2] = {};
  std::memcpy(words, &v, 10);
  bits.push_back(words[0]);
  bits.push_back(words[1]);
}

// What the quick phases and the moved point (from sines and cosines taken in
// the right mode) give, all plain floating point: enough to show what a mode
// changes without running the wide phases, whose integer steps the proofs
// hold only in the right mode.
std::vector<std::uint64_t> PlainSteps(const std::vector<propagation_steps::PositionTrig>& trig) {
  std::vector<std::uint64_t> bits;
  for (std::size_t i = 0; i < std::size(Stars); ++i) {
    const Star& s = Stars[i];
    long double sine = 0.0L;
    long double cosine = 0.0L;
    long double angle = 0.0L;
    bits.push_back(sine_cosine_detail::SineCosineQuick(s.ra, sine, cosine) ? 1 : 0);
    AddBits(bits, sine);
    AddBits(bits, cosine);
    bits.push_back(arctangent_detail::ArctangentQuick(s.de, s.ra, angle) ? 1 : 0);
    AddBits(bits, angle);
    const coordvector p =
        propagation_steps::MovedPoint(trig[i], {s.pmra, s.pmde, s.parallax, s.rv}, s.t);
    for (const long double v : {p.x, p.y, p.z}) AddBits(bits, v);
  }
  return bits;
}

Carried CarryAll() {
  Carried carried;
  for (std::size_t i = 0; i < std::size(Stars); ++i) {
    const Star& s = Stars[i];
    double ra = s.ra;
    double de = s.de;
    std::feclearexcept(FE_OVERFLOW);
    PropagateProperMotion(ra, de, s.t, s.pmra, s.pmde, s.parallax, s.rv);
    if (i == OverflowingStar) {
      carried.overflowed = std::fetestexcept(FE_OVERFLOW) != 0;
      std::feclearexcept(FE_OVERFLOW);
      continue;
    }
    for (const double v : {ra, de}) {
      std::uint64_t b = 0;
      std::memcpy(&b, &v, sizeof b);
      carried.bits.push_back(b);
    }
  }
  return carried;
}

struct ModeRow {
  const char* name;
  std::uint32_t sse;
  std::uint16_t x87;
  bool changesResults;  // without the mode held, some star ends elsewhere
  friend void PrintTo(const ModeRow& r, std::ostream* out) { *out << r.name; }
};

const ModeRow ForeignModes[] = {
    {"53-bit precision", 0x1F80, 0x027F, true},
    {"24-bit precision", 0x1F80, 0x007F, true},
    {"rounding upward", 0x5F80, 0x0B7F, true},
    {"rounding downward", 0x3F80, 0x077F, true},
    {"rounding toward zero", 0x7F80, 0x0F7F, true},
    {"subnormal values flushed to zero", 0x9FC0, 0x037F, true},
    // A trap on overflow would end the process at the overflowing star.
    {"overflow trapped", 0x1B80, 0x0377, false},
};

class ForeignMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ForeignMode, HeldForTheScopeAndTheCallersBackAfter) {
  const ModeRow& row = GetParam();
  const Carried want = CarryAll();
  ASSERT_TRUE(want.overflowed);
  std::vector<propagation_steps::PositionTrig> trig;
  for (const Star& s : Stars) trig.push_back(propagation_steps::TrigOf(s.ra, s.de));
  const std::vector<std::uint64_t> plain = PlainSteps(trig);
  {
    const ForeignFloatMode foreign(row.x87, row.sse);
    if (row.changesResults) {
      EXPECT_NE(PlainSteps(trig), plain) << "the mode does not matter to these stars";
    }
    {
      const FloatingPointMode mode;
      EXPECT_EQ(CurrentX87() & 0x0F3F, 0x033F);
      EXPECT_EQ(CurrentSse() & 0xFFC0U, 0x1F80U);
      const Carried got = CarryAll();
      EXPECT_EQ(got.bits, want.bits);
      EXPECT_TRUE(got.overflowed);
      std::feraiseexcept(FE_OVERFLOW);  // the caller's flags come back too
    }
    EXPECT_EQ(CurrentX87(), row.x87);
    EXPECT_EQ(CurrentSse() & 0xFFC0U, row.sse);
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
  }
  EXPECT_EQ(CurrentX87(), testing::DefaultX87);
}

INSTANTIATE_TEST_SUITE_P(FloatingPointMode, ForeignMode, ::testing::ValuesIn(ForeignModes),
                         RowName());

// In the process's own mode the scope changes nothing, not even the flags.
TEST(FloatingPointMode, LeavesTheRightModeAndItsFlagsAlone) {
  std::feclearexcept(FE_ALL_EXCEPT);
  {
    const FloatingPointMode mode;
    std::feraiseexcept(FE_OVERFLOW);
  }
  EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(CurrentX87(), testing::DefaultX87);
  EXPECT_EQ(CurrentSse() & 0xFFC0U, testing::DefaultSse);
}

}  // namespace
}  // namespace vazivirire1
