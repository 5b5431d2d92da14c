// A figure file read into a plan: each distinct star numbered once in the
// order first met, the steps of a run in file order, a line at fault as the
// last step (or, read leniently, one step among the others), and the same
// plan whether read whole or a line at a time.

#include "conversion/figure_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/figure_segment.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::Segment;
using testing::TempDir;
using testing::WriteFile;
using Kind = PlanStep::Kind;

// HR 1, 3 and 5 are in the table; every other slot is empty.
std::unique_ptr<StarTable> Table() {
  // Clear comes before the fill because the tests count on slot 12 being empty: it is the star
  // their missing steps name.
  auto table = std::make_unique<StarTable>();
  table->Clear();
  for (const int hr : {1, 3, 5}) (*table)[hr] = {0.1 * hr, 0.2, 0, 0, 0, 0};
  return table;
}

// A step as "kind first second text", texts and failures spelt out.
std::vector<std::string> Steps(const FigurePlan& plan) {
  std::vector<std::string> steps;
  for (const PlanStep& step : plan.steps) {
    // A step without a first star prints "-", which keeps it apart from star index 0.
    const std::string before = step.first == NoStar ? "-" : std::to_string(step.first);
    switch (step.kind) {
      case Kind::Segment:
        // step.figure is an index into plan.figures, so the plan must have been read with its
        // figures; at() throws on an index past the end.
        steps.push_back("segment " + before + " " + std::to_string(step.second) + " " +
                        plan.figures.at(step.figure));
        break;
      case Kind::Missing:
        steps.push_back("missing " + before + " " + plan.MissingMessage(step));
        break;
      case Kind::Failure: {
        // For a failure, step.text is the index of its record in plan.failures.
        const PlanFailure& failure = plan.failures.at(step.text);
        steps.push_back("failure " + before + " " + std::to_string(failure.line) + " " +
                        failure.message);
        break;
      }
    }
  }
  return steps;
}

const std::string HrFigure = Segment("3", "1") + "\n;comment\n\n" +  // 1
                             Segment("1", "3", "UMa  ") + "\n" +     // 4
                             Segment("00012", "1") + "\n" +          // 5
                             Segment("5", "+12") + "\n" +            // 6
                             Segment("1", "1x") + "\n" +             // 7
                             Segment("5", "1") + "\n";               // 8

// HrFigure's plan, read with its figures.
FigurePlan HrPlan(const StarTable& table, bool lenient) {
  // The name is relative, so each caller sets up its TempDir first.
  WriteFile("f.txt", HrFigure);
  TextFileReader figure("f.txt");
  PlanReading reading;
  reading.figures = true;
  reading.lenient = lenient;
  return ReadFigurePlan(figure, table, nullptr, reading);
}

TEST(FigurePlan, HoldsEachStarOnceAndTheStepsOfARunUpToTheLineAtFault) {
  TempDir dir;
  const auto table = Table();
  const FigurePlan plan = HrPlan(*table, false);
  ASSERT_EQ(plan.stars.size(), 3u);
  EXPECT_EQ(plan.stars[0].number, 3);
  EXPECT_EQ(plan.stars[1].number, 1);
  EXPECT_EQ(plan.stars[2].number, 5);
  // The entry points into the caller's table, not at a copy, so the table has to outlive the plan.
  EXPECT_EQ(plan.stars[2].entry, &(*table)[5]);
  EXPECT_EQ(Steps(plan), (std::vector<std::string>{
                             "segment 0 1 Ori",
                             "segment 1 0 UMa",
                             "missing - HR00012 not in Hipparcos, ignoring this point.",
                             "missing 2 HR+12 not in Hipparcos, ignoring this point.",
                             "failure 1 7 \"1x\" is an invalid integer",
                         }));
  // Ids lose their trailing blanks ("UMa  " becomes "UMa") and are held once each, in the order
  // first met.
  EXPECT_EQ(plan.figures, (std::vector<std::string>{"Ori", "UMa"}));
}

TEST(FigurePlan, ReadLenientlyGoesOnAfterALineAtFault) {
  TempDir dir;
  const auto table = Table();
  const std::vector<std::string> steps = Steps(HrPlan(*table, true));
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[4], "failure 1 7 \"1x\" is an invalid integer");
  EXPECT_EQ(steps[5], "segment 2 1 Ori");
}

TEST(FigurePlan, ReadALineAtATimeNumbersTheStarsAsReadWhole) {
  TempDir dir;
  WriteFile("f.txt", HrFigure);
  const auto table = Table();
  TextFileReader figure("f.txt");
  FigureReader reader(figure, *table, nullptr);
  int lines = 0;
  std::vector<std::string> steps;
  bool more = true;
  // Read returns false at the end of the file or at a line at fault, so the steps of the last call
  // are collected before the loop ends.
  while (more) {
    more = reader.Read(1, [&] { ++lines; });
    for (const PlanStep& step : reader.Plan().steps) {
      if (step.kind == Kind::Segment) {
        steps.push_back(std::to_string(step.first) + "-" + std::to_string(step.second));
      }
    }
    reader.ClearSteps();
  }
  EXPECT_EQ(lines, 7);  // up to the line at fault
  EXPECT_EQ(steps, (std::vector<std::string>{"0-1", "1-0"}));
  EXPECT_EQ(reader.Plan().stars.size(), 3u);
  // Stopping at a fault is not the end of the file; the empty file below does report Ended.
  EXPECT_FALSE(reader.Ended());
}

// The line callback runs once even with no bytes to read, and ten lines asked for do not make it
// run again.
TEST(FigurePlan, AnEmptyFileIsOneLineAndNoStep) {
  TempDir dir;
  WriteFile("f.txt", "");
  const auto table = Table();
  TextFileReader figure("f.txt");
  FigureReader reader(figure, *table, nullptr);
  int lines = 0;
  EXPECT_FALSE(reader.Read(10, [&] { ++lines; }));
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(reader.Plan().steps.empty());
  EXPECT_TRUE(reader.Ended());
}

TEST(FigurePlan, HipPairsReadBothNumbersBeforeTheirStars) {
  TempDir dir;
  // The byte order mark must not end up in the first id, which is expected as plain "Ori". The 2
  // after each id counts the pairs that follow: 10-30 and 30-77, then 77-10 and 1x-30.
  WriteFile("f.fab", "\xEF\xBB\xBFOri 2 10 30 30 77\n# note\nUMa 2 77 10 1x 30\n");
  StarTable table;
  table.Clear();
  HipStars hipStars;
  for (const int hip : {10, 30}) {
    // The HR number is made one more than the HIP number so that the checks on stars[1] can tell
    // the two apart (30 and 31).
    hipStars.AddLine(std::to_string(hip), hip + 1, {0.1, 0.2, 0, 0, 0, 0}, 4.5);
  }
  TextFileReader figure("f.fab");
  PlanReading reading;
  reading.figures = true;
  const FigurePlan plan = ReadFigurePlan(figure, table, &hipStars, reading);
  EXPECT_EQ(Steps(plan), (std::vector<std::string>{
                             "segment 0 1 Ori",
                             "missing 1 HIP 77 not in the catalogue, ignoring this segment.",
                             "missing - HIP 77 not in the catalogue, ignoring this segment.",
                             "failure - 3 \"1x\" is an invalid integer",
                         }));
  ASSERT_EQ(plan.stars.size(), 2u);
  EXPECT_EQ(plan.stars[1].number, 30);
  EXPECT_EQ(plan.stars[1].hr, 31);
}

}  // namespace
}  // namespace vazivirire1
