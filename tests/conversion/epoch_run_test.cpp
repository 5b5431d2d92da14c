// Whole runs at various epochs: where the stars go. The epoch's failures are
// rows of the bad-input table (tests/hardening).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "run_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::EndText;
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

}  // namespace
}  // namespace vazivirire1
