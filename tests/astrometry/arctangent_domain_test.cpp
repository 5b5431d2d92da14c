// Arctangent2 on the whole domain of 80-bit pairs, beyond the forms the
// propagation gives it: pairs too tiny for the fast phases' ratio in double
// (once a crash and values 1 % off), and angles below the normal range,
// rounded once to the subnormal values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <string>

#include "astrometry/arctangent.h"
#include "astrometry/extended_reference.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::ReferenceArctangent2;
using testing::RowName;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

std::string Show(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", v);
  return text;
}

// The least subnormal 80-bit value, one unit of the subnormal range.
constexpr long double Unit = 0x1p-16445L;

struct ExactRow {
  const char* name;
  long double y, x, want;
  friend void PrintTo(const ExactRow& r, std::ostream* out) { *out << r.name; }
};

// The angles below the normal range are y / x less a part of 2^-32000 of
// it: a quotient that falls on a midpoint of two subnormal values rounds
// down, one on a value is that value.
const ExactRow ExactRows[] = {
    {"tiny pair, quick phase crashed", 0x1.8p-1080L, 0x1.4p-1080L, 0xe.0455724b77d307ep-4L},
    {"tiny pair, 1.2 % off", 0x8p-1077L, 0xb.504f333f9de6484p-1077L, 0x9.d90140417469dd9p-4L},
    {"subnormal, 1.5 units", 3 * Unit, 2.0L, Unit},
    {"negative subnormal, 1.5 units", -3 * Unit, 2.0L, -Unit},
    {"subnormal, 2.5 units", 5 * Unit, 2.0L, 2 * Unit},
    {"subnormal, 0.75 unit", 3 * Unit, 4.0L, Unit},
    {"subnormal, half a unit", Unit, 2.0L, 0.0L},
    {"subnormal, a quarter unit", Unit, 4.0L, 0.0L},
    {"largest subnormal power of two", 0x1p-16382L, 2.0L, 0x1p-16383L},
    {"least normal", 0x1p-16382L, 1.0L, 0x1p-16382L},
};

class ExactArctangent : public ::testing::TestWithParam<ExactRow> {};

TEST_P(ExactArctangent, RoundedOnce) {
  const ExactRow& r = GetParam();
  const long double got = Arctangent2(r.y, r.x);
  EXPECT_TRUE(SameBits(got, r.want)) << Show(got) << ", want " << Show(r.want);
  EXPECT_TRUE(SameBits(ReferenceArctangent2(r.y, r.x), r.want)) << "the reference";
}

INSTANTIATE_TEST_SUITE_P(Arctangent2, ExactArctangent, ::testing::ValuesIn(ExactRows), RowName());

// An 80-bit value of random significand (top bit set) and a magnitude
// 2^exponent.
long double Random80(std::mt19937_64& random, int exponent) {
  const std::uint64_t significand = random() | (1ULL << 63);
  return std::ldexp(static_cast<long double>(significand), exponent - 63);
}

struct ClassRow {
  const char* name;
  int yLow, yHigh;  // the exponents drawn for |y|
  int xLow, xHigh;  // and for |x|
  friend void PrintTo(const ClassRow& r, std::ostream* out) { *out << r.name; }
};

const ClassRow Classes[] = {
    {"both below the doubles", -1100, -1075, -1100, -1075},
    {"both below the normal doubles", -1100, -1022, -1100, -1022},
    {"larger side at 2^-1000", -1100, -1022, -1001, -999},
    {"subnormal angles", -16445, -16380, 0, 4},
    {"one side below the fast phases", -1200, -1100, -1022, 0},
};

class ArctangentClass : public ::testing::TestWithParam<ClassRow> {};

TEST_P(ArctangentClass, CorrectlyRounded) {
  const ClassRow& c = GetParam();
  std::mt19937_64 random(7);
  int failures = 0;
  for (int i = 0; i < 20000; ++i) {
    const int ey = c.yLow + static_cast<int>(random() % static_cast<unsigned>(c.yHigh - c.yLow));
    const int ex = c.xLow + static_cast<int>(random() % static_cast<unsigned>(c.xHigh - c.xLow));
    long double y = Random80(random, ey);
    long double x = Random80(random, ex);
    if (random() % 2 == 0) y = -y;
    if (random() % 2 == 0) x = -x;
    if (random() % 2 == 0) std::swap(y, x);
    const long double want = ReferenceArctangent2(y, x);
    const long double got = Arctangent2(y, x);
    if (!SameBits(got, want) && ++failures <= 5) {
      ADD_FAILURE() << "atan2(" << Show(y) << ", " << Show(x) << ") gives " << Show(got)
                    << ", want " << Show(want);
    }
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Arctangent2, ArctangentClass, ::testing::ValuesIn(Classes), RowName());

// Ratios within a few units of the quick phase's table points k/512, in
// every quadrant: there the remainder u is nearly 0, and with it the part of
// the quick phase's bound that scales with |u|, so what decides is the rest
// of the bound.
TEST(Arctangent2, NearTheTablePoints) {
  std::mt19937_64 random(11);
  int failures = 0;
  for (int i = 0; i < 200000; ++i) {
    const long double x = std::ldexp(static_cast<long double>(random() | (1ULL << 63)), -63);
    const int k = 1 + static_cast<int>(random() % 512);
    const int ulps = static_cast<int>(random() % 64) - 32;
    const long double y =
        std::ldexp(x * k / 512.0L, 0) + std::ldexp(ulps * x, -64 - static_cast<int>(random() % 40));
    const long double ys[4] = {y, x, -y, -x};
    const long double xs[4] = {x, y, -x, y};
    for (int q = 0; q < 4; ++q) {
      const long double want = ReferenceArctangent2(ys[q], xs[q]);
      const long double got = Arctangent2(ys[q], xs[q]);
      if (!SameBits(got, want) && ++failures <= 5) {
        ADD_FAILURE() << "atan2(" << Show(ys[q]) << ", " << Show(xs[q]) << ") gives " << Show(got)
                      << ", want " << Show(want);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace vazivirire1
