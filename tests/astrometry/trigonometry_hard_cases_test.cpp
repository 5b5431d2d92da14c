// The hardest cases found, and the arguments only the accurate path takes.
//
// The hard cases come from tests/astrometry/hard_cases/search_hard_cases.cpp:
// 3 10^7 arguments of each kind (right ascensions and declinations of the
// catalogue's form and any angle of the circle; directions of moved points
// for the two arctangents), each exact result taken with MPFR at 256 bits,
// and those nearest to a midpoint of two 80-bit values kept: the rows lie
// within 2 10^-7 of a unit in the last place from one. The quick phase must
// leave each open (its bound is wider), the wide phase must decide it, and
// both the phase and the function must give MPFR's correctly rounded value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

#include "astrometry/arctangent.h"
#include "astrometry/extended_reference.h"
#include "astrometry/sine_cosine.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::ReferenceArctangent2;
using testing::ReferenceSineCosine;
using testing::RowName;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

struct AngleRow {
  double x;
  const char* name;
  friend void PrintTo(const AngleRow& r, std::ostream* out) { *out << r.name; }
};

// Distances from the midpoint in units in the last place in the names.
const AngleRow HardSines[] = {
    {-0x1.e45e9abb35b77p-1, "sine 8.4e-9"},  {0x1.87046e9e52913p+0, "sine 3.7e-8"},
    {0x1.6d2ed921254c6p+0, "sine 4.8e-8"},   {0x1.4a038913bd18ap+2, "sine 6.9e-8"},
    {0x1.bde027138aeccp+1, "cosine 1.1e-8"}, {0x1.0701896c38749p-2, "cosine 1.7e-8"},
    {0x1.668d75e767339p+0, "cosine 1.8e-8"}, {0x1.51e7828088e7fp+2, "cosine 1.9e-8"},
};

class HardSineCosine : public ::testing::TestWithParam<AngleRow> {};

TEST_P(HardSineCosine, DecidedByTheWidePhase) {
  const double x = GetParam().x;
  long double wantS = 0.0L;
  long double wantC = 0.0L;
  ReferenceSineCosine(x, wantS, wantC);
  long double s = 0.0L;
  long double c = 0.0L;
  EXPECT_FALSE(sine_cosine_detail::SineCosineQuick(x, s, c));
  ASSERT_TRUE(sine_cosine_detail::SineCosineWide(x, s, c));
  EXPECT_TRUE(SameBits(s, wantS) && SameBits(c, wantC));
  SineCosine(x, s, c);
  EXPECT_TRUE(SameBits(s, wantS) && SameBits(c, wantC));
}

INSTANTIATE_TEST_SUITE_P(Rows, HardSineCosine, ::testing::ValuesIn(HardSines), RowName());

struct PointRow {
  long double y, x;
  const char* name;
  friend void PrintTo(const PointRow& r, std::ostream* out) { *out << r.name; }
};

const PointRow HardArctangents[] = {
    {0xb.fcaca85b9b848p-4L, 0xc.54d3c87cc1b08p-5L, "right ascension 2.4e-8"},
    {-0x9.b17f952856368p-4L, 0xc.0c3d8fa43afd8p-7L, "right ascension 3.6e-8"},
    {-0xb.de1f3a230d7b8p-6L, 0xe.6ed28e16d1158p-4L, "right ascension 1.0e-7"},
    {0xf.162136e1b074p-7L, 0xd.b61e33f068ac8p-4L, "right ascension 1.1e-7"},
    {0xe.fa03ff4134c6p-4L, 0x9.51cda96315fd5c2p-6L, "declination 1.6e-9"},
    {-0x8.2cd5d0fd31e08p-4L, 0xe.d07afe429fd02ebp-4L, "declination 3.3e-8"},
    {0xd.fbb746a04a5c8p-4L, 0xa.21c4898700f4e1ap-5L, "declination 3.9e-8"},
    {-0x8.84b586e9494b8p-4L, 0xd.b3567507219c806p-4L, "declination 4.8e-8"},
};

class HardArctangent : public ::testing::TestWithParam<PointRow> {};

TEST_P(HardArctangent, DecidedByTheWidePhase) {
  const PointRow& r = GetParam();
  const long double want = ReferenceArctangent2(r.y, r.x);
  long double got = 0.0L;
  EXPECT_FALSE(arctangent_detail::ArctangentQuick(r.y, r.x, got));
  ASSERT_TRUE(arctangent_detail::ArctangentWide(r.y, r.x, got));
  EXPECT_TRUE(SameBits(got, want));
  EXPECT_TRUE(SameBits(Arctangent2(r.y, r.x), want));
}

INSTANTIATE_TEST_SUITE_P(Rows, HardArctangent, ::testing::ValuesIn(HardArctangents), RowName());

// Beyond the fast phases: MPFR's values, NaN for NaN and the infinities.
const AngleRow AccurateAngles[] = {
    {1e5, "beyond 4096 radians"},
    {-0x1.8p52, "a huge angle"},
    {std::numeric_limits<double>::infinity(), "infinite"},
    {std::numeric_limits<double>::quiet_NaN(), "not a number"},
};

class AccurateSineCosine : public ::testing::TestWithParam<AngleRow> {};

TEST_P(AccurateSineCosine, AsMpfrGivesThem) {
  const double x = GetParam().x;
  long double s = 0.0L;
  long double c = 0.0L;
  EXPECT_FALSE(sine_cosine_detail::SineCosineQuick(x, s, c));
  EXPECT_FALSE(sine_cosine_detail::SineCosineWide(x, s, c));
  SineCosine(x, s, c);
  long double wantS = 0.0L;
  long double wantC = 0.0L;
  ReferenceSineCosine(x, wantS, wantC);
  if (std::isnan(wantS)) {
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  } else {
    EXPECT_TRUE(SameBits(s, wantS) && SameBits(c, wantC));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AccurateSineCosine, ::testing::ValuesIn(AccurateAngles), RowName());

// The axes, zeros and what lies beyond the double range, as atan2l defines
// them (the signs of zeros kept), each rounded from the exact angle.
const PointRow SpecialPoints[] = {
    {0.0L, 2.0L, "positive x axis"},
    {-0.0L, 2.0L, "positive x axis, -0"},
    {0.0L, -2.0L, "negative x axis"},
    {-0.0L, -2.0L, "negative x axis, -0"},
    {3.0L, 0.0L, "positive y axis"},
    {-3.0L, -0.0L, "negative y axis"},
    {0.0L, 0.0L, "origin"},
    {-0.0L, -0.0L, "origin from the left"},
    {1.0L, 1.0L, "diagonal"},
    {-1.0L, -1.0L, "third quadrant diagonal"},
    {std::numeric_limits<long double>::infinity(), 1.0L, "infinite"},
    {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
     "both infinite"},
    {1e4000L, 1e3999L, "beyond double"},
    {1e-300L, 1.0L, "tiny slope"},
    {1e-4000L, 1.0L, "below the fast phases"},
};

class SpecialArctangent : public ::testing::TestWithParam<PointRow> {};

TEST_P(SpecialArctangent, AsMpfrGivesThem) {
  const PointRow& r = GetParam();
  EXPECT_TRUE(SameBits(Arctangent2(r.y, r.x), ReferenceArctangent2(r.y, r.x)));
}

INSTANTIATE_TEST_SUITE_P(Rows, SpecialArctangent, ::testing::ValuesIn(SpecialPoints), RowName());

TEST(SpecialArctangent, NotANumber) {
  EXPECT_TRUE(std::isnan(Arctangent2(std::numeric_limits<long double>::quiet_NaN(), 1.0L)));
  EXPECT_TRUE(std::isnan(Arctangent2(0.0L, std::numeric_limits<long double>::quiet_NaN())));
}

}  // namespace
}  // namespace vazivirire1
