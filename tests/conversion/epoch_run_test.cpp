// Whole runs at various epochs: where the stars go. The epoch's failures are
// rows of the bad-input table (tests/hardening).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/series_run.h"
#include "run_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/foreign_float_mode.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::CurrentX87;
using testing::EndText;
using testing::ForeignFloatMode;
using testing::ReadFile;
using testing::RowName;
using testing::RunOutcome;
using testing::RunTest;
using testing::Segment;
using testing::StarFields;
using testing::WriteCatalogue;
using testing::WriteFile;

// HR 1 does not move; HR 3 moves 3"/yr (times cos de) in ra and 100"/yr in de.
constexpr double MovingRaDeg = 10.123456;
constexpr double MovingDeDeg = 33.33333;
constexpr double MovingPmraMas = 3000;
constexpr double MovingPmdeMas = 100000;
const std::vector<StarFields> Stars = {
    {"1", "82.5", "-12.25"},
    {"3", "10.123456", "33.33333", "3000", "100000"},
};
const std::string FixedEnd = EndText(82.5, -12.25);

class EpochRunTest : public RunTest {
 protected:
  void SetUp() override {
    WriteCatalogue(Stars);
    WriteFile("figure.txt", Segment("3", "1") + "\n");
  }
  RunOutcome RunAt(const std::string& epoch) { return Run({"figure.txt", "out.cln", epoch}); }
};

TEST_F(EpochRunTest, AtTheCatalogueEpochStarsStayPut) {
  ASSERT_EQ(RunAt("1991.5").failure, "");
  EXPECT_EQ(ReadFile("out.cln"), EndText(MovingRaDeg, MovingDeDeg) + " " + FixedEnd + "\n");
}

struct EpochCase {
  const char* name;
  const char* epoch;
  friend void PrintTo(const EpochCase& c, std::ostream* out) { *out << c.name; }
};

class MovingStarTest : public EpochRunTest, public ::testing::WithParamInterface<EpochCase> {};

TEST_P(MovingStarTest, MovesByItsProperMotion) {
  const char* epoch = GetParam().epoch;
  ASSERT_EQ(RunAt(epoch).failure, "");
  const std::string line = ReadFile("out.cln");
  ASSERT_EQ(line.size(), 36u);
  EXPECT_EQ(line.substr(17), " " + FixedEnd + "\n");
  double hours = 0;
  double degrees = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf", &hours, &degrees), 2);

  // Over a few years the motion is a straight line on the sky to well
  // within the printed decimals.
  const double t = std::strtod(epoch, nullptr) - 1991.5;
  const double cosDe = std::cos(MovingDeDeg * M_PI / 180);
  const double raDeg = MovingRaDeg + MovingPmraMas / cosDe * t / 3.6e6;
  const double deDeg = MovingDeDeg + MovingPmdeMas * t / 3.6e6;
  EXPECT_NEAR(hours, raDeg / 15, 1e-5);
  EXPECT_NEAR(degrees, deDeg, 1e-4);
  EXPECT_GT(std::fabs(degrees - MovingDeDeg), 0.2);
}

INSTANTIATE_TEST_SUITE_P(Epochs, MovingStarTest,
                         ::testing::Values(EpochCase{"2000", "2000"},
                                           EpochCase{"2000 between blanks", " 2000\t"},
                                           EpochCase{"1983, before the catalogue", "1983"}),
                         RowName());

TEST_F(EpochRunTest, AFarEpochIsNoOverflowForAStarThatDoesNotMove) {
  WriteFile("figure.txt", Segment("1", "1") + "\n");
  const RunOutcome outcome = RunAt("1e300");
  EXPECT_EQ(outcome.failure, "");
  EXPECT_EQ(ReadFile("out.cln"), FixedEnd + " " + FixedEnd + "\n");
}

// A star met at several segment ends: each line is the line a figure of it
// alone writes, whichever stars came before it.
TEST_F(EpochRunTest, AStarMetAgainHasTheSameEnds) {
  const std::vector<std::string> segments = {
      Segment("3", "1"),  Segment("1", "3"), Segment("3", "3"), Segment("1", "12"),
      Segment("3", "12"), Segment("1", "1"), Segment("3", "1")};
  std::string alone;
  std::string figure;
  for (const std::string& segment : segments) {
    WriteFile("figure.txt", segment + "\n");
    ASSERT_EQ(RunAt("2000").failure, "");
    alone += ReadFile("out.cln");
    figure += segment + "\n";
  }
  WriteFile("figure.txt", figure);
  ASSERT_EQ(RunAt("2000").failure, "");
  EXPECT_EQ(ReadFile("out.cln"), alone);
}

// At 1e300 years the moving star's point overflows; HR 12 is absent. A
// failure of the first star comes before anything about the second; either
// star's overflow fails the run.
struct FarEpochCase {
  const char* name;
  std::string figure;
  std::string failure;
  std::string log;
  friend void PrintTo(const FarEpochCase& c, std::ostream* out) { *out << c.name; }
};

class FarEpochTest : public EpochRunTest, public ::testing::WithParamInterface<FarEpochCase> {};

TEST_P(FarEpochTest, FailsOnTheOverflowOfEitherEnd) {
  const FarEpochCase& c = GetParam();
  WriteFile("out.cln", "earlier\n");
  WriteFile("figure.txt", c.figure);
  EXPECT_EQ(RunAt("1e300").failure, c.failure);
  EXPECT_EQ(ReadFile("Error.txt"), c.log);
  EXPECT_EQ(ReadFile("out.cln"), c.failure.empty() ? "" : "earlier\n");
}

const std::string Overflow = "Floating point overflow";
const std::string Missing12 = "HR12 not in Hipparcos, ignoring this point.\n";

INSTANTIATE_TEST_SUITE_P(
    Ends, FarEpochTest,
    ::testing::Values(
        FarEpochCase{"first overflows", Segment("3", "1") + "\n", Overflow, ""},
        FarEpochCase{"second overflows", Segment("1", "3") + "\n", Overflow, ""},
        FarEpochCase{"both overflow", Segment("3", "3") + "\n", Overflow, ""},
        FarEpochCase{"first overflows, second missing", Segment("3", "12") + "\n", Overflow, ""},
        FarEpochCase{"first overflows, second invalid", Segment("3", "x") + "\n", Overflow, ""},
        FarEpochCase{"first missing, second not carried", Segment("12", "3") + "\n", "", Missing12},
        FarEpochCase{"after a logged line", Segment("1", "12") + "\n" + Segment("1", "3") + "\n",
                     Overflow, Missing12},
        // A star met again is the same star: the one carried before does
        // not hide the other's overflow, nor does it come first.
        FarEpochCase{"second overflows after the first was met",
                     Segment("1", "1") + "\n" + Segment("1", "3") + "\n", Overflow, ""},
        FarEpochCase{"first overflows, second met before",
                     Segment("1", "12") + "\n" + Segment("3", "1") + "\n", Overflow, Missing12},
        FarEpochCase{
            "first overflows after its line was logged",
            Segment("1", "12") + "\n" + Segment("12", "3") + "\n" + Segment("3", "1") + "\n",
            Overflow, Missing12 + Missing12}),
    RowName());

// Stars whose line-file text depends on the last bit of an 80-bit sine,
// cosine or arctangent: with each correctly rounded, the text is the exact
// result's.
struct LastBitCase {
  const char* name;
  StarFields star;
  const char* epoch;
  std::string line;
  friend void PrintTo(const LastBitCase& c, std::ostream* out) { *out << c.name; }
};

class LastBitTest : public RunTest, public ::testing::WithParamInterface<LastBitCase> {};

TEST_P(LastBitTest, WritesTheExactResultsText) {
  const LastBitCase& c = GetParam();
  WriteCatalogue({c.star});
  WriteFile("figure.txt", Segment(c.star.hr, c.star.hr) + "\n");
  ASSERT_EQ(Run({"figure.txt", "out.cln", c.epoch}).failure, "");
  EXPECT_EQ(ReadFile("out.cln"), c.line + " " + c.line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Stars, LastBitTest,
                         ::testing::Values(
                             // HR 1770's case (tests/astrometry) with a parallax the field can
                             // hold: no proper motion, and the sine of -6.64745 degrees lies just
                             // past a midpoint of two doubles, so an 80-bit sine a fraction of a
                             // unit off rounded the declination to the other double (-6.6474).
                             LastBitCase{"sine of the declination near a midpoint",
                                         {"1770", "10.5", "-6.64745", "", "", "99.999", "-8.91"},
                                         "2000",
                                         " 0.70000  -6.6475"}),
                         RowName());

// The same star under 53-bit precision and upward rounding, as a library
// loaded into the window may leave them: the run (one epoch, and a series on
// workers) holds its own mode, writes the exact result's text and gives the
// caller's mode back.
TEST_F(RunTest, HoldsItsFloatingPointModeWhateverTheCallers) {
  const StarFields star{"1770", "10.5", "-6.64745", "", "", "99.999", "-8.91"};
  const std::string want = " 0.70000  -6.6475  0.70000  -6.6475\n";
  WriteCatalogue({star});
  WriteFile("figure.txt", Segment(star.hr, star.hr) + "\n");

  constexpr std::uint16_t Foreign = 0x0A7F;
  const ForeignFloatMode foreign(Foreign, 0x5F80);
  ASSERT_EQ(Run({"figure.txt", "out.cln", "2000"}).failure, "");
  EXPECT_EQ(ReadFile("out.cln"), want);
  EXPECT_EQ(CurrentX87(), Foreign);

  SeriesRun run;
  run.figure = "figure.txt";
  run.jobs = 2;
  const std::vector<EpochLineFile> epochs = {{"2000", "a.cln"}, {"2000.0", "b.cln"}};
  ASSERT_FALSE(RunSeries(run, epochs, table()).failed);
  EXPECT_EQ(ReadFile("a.cln"), want);
  EXPECT_EQ(ReadFile("b.cln"), want);
  EXPECT_EQ(CurrentX87(), Foreign);
}

}  // namespace
}  // namespace vazivirire1
