// Whole runs on figure files by HIP number: the line file, the error log and
// the failure of each small file, with stars that do not move, so that each
// end's text is known.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "run_fixture.h"
#include "support/catalogue_line.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::EndText;
using testing::ReadFile;
using testing::RowName;
using testing::RunOutcome;
using testing::RunWindowless;
using testing::StarFields;
using testing::WriteCatalogue;
using testing::WriteFile;

// Three still stars: HIP 100, 200 and 300 (HR 1, 2 and 3).
void WriteStillStars() {
  // The braces set the HR number, right ascension and declination, the last two in degrees; the
  // same numbers go to EndText below and must be changed together.
  std::vector<StarFields> stars = {
      {"1", "15.0", "10.0"}, {"2", "30.0", "-20.0"}, {"3", "45.0", "5.0"}};
  // The HIP numbers differ from all the HR numbers, so a run that took figure numbers for HR
  // numbers would not find these stars.
  stars[0].hip = "100";
  stars[1].hip = "200";
  stars[2].hip = "300";
  WriteCatalogue(stars);
}

// EndText turns degrees of right ascension into hours: 15.0 / 15 gives " 1.00000", and the
// declination follows as " 10.0000".
const std::string Hip100 = EndText(15.0, 10.0);
const std::string Hip200 = EndText(30.0, -20.0);
const std::string Hip300 = EndText(45.0, 5.0);

// Two ends of 17 characters, the blank between them and the LF make a line of 36 bytes.
std::string LineOf(const std::string& a, const std::string& b) { return a + " " + b + "\n"; }

// Takes the number as the figure file writes it, so "0999" keeps its leading zero in the message.
std::string Missing(const std::string& text) {
  return "HIP " + text + " not in the catalogue, ignoring this segment.\n";
}

// One small figure file and its results. When failure is set, lineFile is not compared, so those
// rows leave it empty; errorLog is compared in every row.
struct HipRunRow {
  std::string name;
  std::string figure;
  std::string lineFile;
  std::string errorLog;
  std::string failure;  // empty: the run completes
  friend void PrintTo(const HipRunRow& row, std::ostream* out) { *out << row.name; }
};

// RunTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HipFigureRunTest : public testing::RunTest,
                         public ::testing::WithParamInterface<HipRunRow> {};

// Writes the catalogue and figure file first, as the run reads both, then compares the failure,
// the outputs and the log.
TEST_P(HipFigureRunTest, WritesWhatTheRowSays) {
  const HipRunRow& row = GetParam();
  WriteStillStars();
  WriteFile("figure.txt", row.figure);
  RunFiles files;
  files.figureForm = FigureForm::Hip;
  const RunOutcome outcome = RunWindowless({}, table(), files);
  EXPECT_EQ(outcome.failure, row.failure);
  if (row.failure.empty()) {
    ASSERT_TRUE(outcome.completed);
    EXPECT_EQ(ReadFile("out.cln"), row.lineFile);
    // The last status depends on the log: plain completion when it is empty, otherwise the text
    // that names the log file.
    EXPECT_EQ(outcome.statuses.back(),
              row.errorLog.empty() ? StatusCompleted : StarsMissingStatus(ErrorLogFileName));
  }
  // Outside the branch because a failed run leaves a log too: in "A 1 999 100" followed by a short
  // line, the message for 999 must survive the failure.
  EXPECT_EQ(ReadFile(ErrorLogFileName), row.errorLog);
}

// Several rows fix the order of checks. "Ori 1 999 12a" leaves the log empty, so both numbers of a
// pair are read before the first is looked up. "Ori 2 999 100 0 100" logs 999 and then fails on 0,
// so a pair is dealt with before the next is read.
INSTANTIATE_TEST_SUITE_P(
    Rows, HipFigureRunTest,
    ::testing::ValuesIn(std::vector<HipRunRow>{
        {"empty file", "", "", "", ""},
        {"one pair", "Ori 1 100 200\n", LineOf(Hip100, Hip200), "", ""},
        {"pairs in file order over lines", "A 2 100 200 200 300\nB 1 300 100\n",
         LineOf(Hip100, Hip200) + LineOf(Hip200, Hip300) + LineOf(Hip300, Hip100), "", ""},
        {"blank and comment lines skipped", "\n# a comment\n   \nOri 1 100 200\n",
         LineOf(Hip100, Hip200), "", ""},
        {"byte order mark then comment", "\xEF\xBB\xBF#UMi\r\nOri 1 100 200\r\n",
         LineOf(Hip100, Hip200), "", ""},
        {"byte order mark before a figure", "\xEF\xBB\xBFOri 1 100 200", LineOf(Hip100, Hip200), "",
         ""},
        {"CR line ends, no last line end", "A 1 100 200\rB 1 200 300",
         LineOf(Hip100, Hip200) + LineOf(Hip200, Hip300), "", ""},
        {"numbers past the count not read", "Tri 1 100 200 300 999", LineOf(Hip100, Hip200), "",
         ""},
        {"first star missing", "Ori 2 999 200 200 300\n", LineOf(Hip200, Hip300), Missing("999"),
         ""},
        {"second star missing", "Ori 1 100 999\n", "", Missing("999"), ""},
        {"both missing logs the first", "Ori 1 998 999\n", "", Missing("998"), ""},
        {"number text logged as written", "Ori 1 0999 100\n", "", Missing("0999"), ""},
        {"zero is no HIP number", "Ori 2 999 100 0 100\n", "", Missing("999"),
         "\"0\" is an invalid HIP number"},
        {"nor a hexadecimal number", "Ori 1 0x64 200\n", "", "", "\"0x64\" is an invalid integer"},
        {"bad number fails after a missing first", "Ori 1 999 12a\n", "", "",
         "\"12a\" is an invalid integer"},
        {"short line fails, earlier log kept", "A 1 999 100\nOri 2 100 200\n", "", Missing("999"),
         "Ori: 2 segments need 4 star numbers, the line has 2"},
        {"comma is not a number", "Ori 1 100,200\n", "", "",
         "Ori: 1 segment needs 2 star numbers, the line has 1"},
    }),
    RowName{});

}  // namespace
}  // namespace vazivirire1
