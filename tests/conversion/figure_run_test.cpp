// Whole runs over small figure files: line kinds, field cutting, missing
// stars, line ends, status and event processing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "run_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::EndText;
using testing::HiddenFiles;
using testing::ReadFile;
using testing::RowName;
using testing::RunOutcome;
using testing::RunTest;
using testing::RunTexts;
using testing::Segment;
using testing::StarFields;
using testing::WindowlessControls;
using testing::WriteCatalogue;
using testing::WriteFile;

// Stars that do not move, so each end is its catalogue position. HR 12 and
// 13 are absent.
const std::vector<StarFields> FixedStars = {
    {"1", "82.5", "-12.25"},
    {"2", "180", "45"},
    {"5", "359.99999", "-89.99999"},
};
// An end is 17 bytes: hours to five decimals, a blank, degrees to four, each number right-aligned
// in eight. Here 82.5 / 15 = 5.5 hours.
const std::string A = EndText(82.5, -12.25);  // " 5.50000 -12.2500"
const std::string B = EndText(180, 45);       // "12.00000  45.0000"
const std::string AB = A + " " + B + "\n";
const std::string BA = B + " " + A + "\n";

// The text is the trimmed field as typed, not the number read from it, so "0012" is expected back
// with its zeros.
std::string Missing(const std::string& text) {
  return "HR" + text + " not in Hipparcos, ignoring this point.\n";
}

// Unlike a missing star, which is logged and passed over, this message ends the run and comes back
// as the outcome's failure.
std::string Invalid(const std::string& text) { return "\"" + text + "\" is an invalid integer"; }

// Left in place before each run so that a replaced file can be told from an untouched one. A
// failed run must keep the old line file, but the old log goes in either case.
const std::string EarlierLines = "earlier line file\n";
const std::string EarlierLog = "earlier log\n";

class FigureRunTest : public RunTest {
 protected:
  void SetUp() override {
    WriteCatalogue(FixedStars);
    WriteFile("out.cln", EarlierLines);
    WriteFile("Error.txt", EarlierLog);
  }

  // Run without arguments reads figure.txt and writes out.cln. The epoch it uses does not matter
  // here, as the stars do not move.
  RunOutcome RunFigure(const std::string& figure) {
    WriteFile("figure.txt", figure);
    return Run();
  }
};

// log and failure can both be set: what was logged before a failure stays in Error.txt. With a
// failure, lines is not looked at, since the earlier line file must survive.
struct FigureCase {
  const char* name;
  std::string figure;
  std::string lines;  // the line file after a run that ends normally
  std::string log;
  std::string failure;
  friend void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }
};

// The fields are read in order and the first missing star ends its line, so "bad" after HR 12 is
// never parsed, while after a star that is found even an empty second field is a failure. Numbers
// such as 0, -5 or 10001 read well but have no star, so they are logged. A "0x" or "$" prefix is
// accepted, as is "&". In the last row 359.99999 / 15 = 23.9999993, which prints as 24.00000 and
// is not wrapped to zero.
const FigureCase FigureCases[] = {
    {"one segment", Segment("1", "2") + "\n", AB, "", ""},
    {"empty file", "", "", "", ""},
    {"blanks and tabs skipped", " \t \t\n" + Segment("1", "2") + "\n\t\n", AB, "", ""},
    {"comment skipped", ";    1   12\n" + Segment("1", "2"), AB, "", ""},
    {"blank then ; is a segment", Segment("1", "2", " ;   "), AB, "", ""},
    {"15 characters: second field 13-15", "Ori      1    2", AB, "", ""},
    {"12 characters, first found", "Ori      1  ", "", "", Invalid("")},
    {"10 characters, first missing", "Ori     12", "", Missing("12"), ""},
    {"shorter than 6 characters", "Ori", "", "", Invalid("")},
    {"unread columns", "X;Z;Q    1#;    2 junk 99\n", AB, "", ""},
    {"leading zeros logged as given", Segment(" 0012", "2"), "", Missing("0012"), ""},
    {"blank inside a number", Segment(" 12 3", "2"), "", "", Invalid("12 3")},
    {"letter in a number", Segment("  12a", "2"), "", "", Invalid("12a")},
    {"prefixes and signs", Segment("  0x2", "   +1") + "\n" + Segment("&1", "$2"), BA + AB, "", ""},
    {"first missing", Segment("12", "2"), "", Missing("12"), ""},
    {"second missing", Segment("1", "12"), "", Missing("12"), ""},
    {"both missing: only the first", Segment("12", "13"), "", Missing("12"), ""},
    {"first missing, second not read", Segment("12", "bad"), "", Missing("12"), ""},
    {"second invalid", Segment("1", "2x"), "", "", Invalid("2x")},
    {"numbers without a slot",
     Segment("0", "1") + "\n" + Segment("-5", "1") + "\n" + Segment("1", "10001") + "\n" +
         Segment("99999", "1") + "\n",
     "", Missing("0") + Missing("-5") + Missing("10001") + Missing("99999"), ""},
    {"in file order",
     Segment("1", "2") + "\n" + Segment("13", "1") + "\n;\n" + Segment("2", "1") + "\n" +
         Segment("2", "12") + "\n",
     AB + BA, Missing("13") + Missing("12"), ""},
    {"failure keeps what was logged",
     Segment("12", "1") + "\n" + Segment("1", "2") + "\n" + Segment("1", "x") + "\n" +
         Segment("13", "1") + "\n",
     "", Missing("12"), Invalid("x")},
    {"just short of 24 hours", Segment("5", "5"), "24.00000 -90.0000 24.00000 -90.0000\n", "", ""},
};

class FigureLineTest : public FigureRunTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FigureLineTest, GivesOneLineOrOneLogLineOrTheEnd) {
  const FigureCase& c = GetParam();
  // The other expectations are built with EndText, so the exact bytes are pinned here once; a
  // change in that helper cannot silently shift both ends of the comparison.
  ASSERT_EQ(AB, " 5.50000 -12.2500 12.00000  45.0000\n");
  const RunOutcome outcome = RunFigure(c.figure);
  EXPECT_EQ(outcome.failure, c.failure);
  // The line file is all or nothing: even the good segments ahead of a failing one must not show
  // up in it.
  EXPECT_EQ(ReadFile("out.cln"), c.failure.empty() ? c.lines : EarlierLines);
  EXPECT_EQ(ReadFile("Error.txt"), c.log);
  // No hidden file may stay behind, whichever way the run ended.
  EXPECT_TRUE(HiddenFiles(dir()).empty());
  // The first status clears the old one. A failure adds no closing status, even if lines were
  // logged before it; otherwise the log alone decides between the two texts.
  const std::vector<std::string> statuses =
      !c.failure.empty() ? std::vector<std::string>{""}
      : c.log.empty()    ? std::vector<std::string>{"", "Completed!"}
                         : std::vector<std::string>{"", "Error! see Error.txt"};
  EXPECT_EQ(outcome.statuses, statuses);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureLineTest, ::testing::ValuesIn(FigureCases), RowName());

struct LineEndCase {
  const char* name;
  const char* end;
  bool finalEnd;  // whether the last line has one too
  friend void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }
};

class LineEndTest : public FigureRunTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEndTest, DoesNotChangeTheOutput) {
  const LineEndCase& c = GetParam();
  // Six lines of mixed kinds, with an empty one in the middle so that two line ends in a row occur
  // for each style.
  const std::vector<std::string> lines = {";comment", Segment("1", "2"), "", Segment("12", "1"),
                                          " \t",      Segment("2", "1")};
  std::string figure;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    figure += lines[i];
    // Without finalEnd the last segment runs up to the end of the file and must still be
    // converted.
    if (i + 1 < lines.size() || c.finalEnd) figure += c.end;
  }
  const RunOutcome outcome = RunFigure(figure);
  EXPECT_EQ(outcome.failure, "");
  EXPECT_EQ(ReadFile("out.cln"), AB + BA);
  EXPECT_EQ(ReadFile("Error.txt"), Missing("12"));
  // Blank lines leave no trace in the files, so this count is what exposes a CR LF taken as two
  // ends or an extra line after the final end. It is 1 + 6 = 7 in each case.
  EXPECT_EQ(outcome.eventPumps, 1 + static_cast<int>(lines.size()));
}

INSTANTIATE_TEST_SUITE_P(Ends, LineEndTest,
                         ::testing::Values(LineEndCase{"LF", "\n", true},
                                           LineEndCase{"LF, none at the end", "\n", false},
                                           LineEndCase{"CR", "\r", true},
                                           LineEndCase{"CR, none at the end", "\r", false},
                                           LineEndCase{"CR LF", "\r\n", true},
                                           LineEndCase{"CR LF, none at the end", "\r\n", false}),
                         RowName());

struct PumpCase {
  const char* name;
  std::string figure;
  int pumps;
  friend void PrintTo(const PumpCase& c, std::ostream* out) { *out << c.name; }
};

class EventPumpTest : public FigureRunTest, public ::testing::WithParamInterface<PumpCase> {};

// An empty file still counts as one pass, giving 2. A failure stops the reading: with the bad
// number on line two of three, the count is 1 + 2 = 3.
TEST_P(EventPumpTest, OnceAtTheStartAndOncePerLine) {
  EXPECT_EQ(RunFigure(GetParam().figure).eventPumps, GetParam().pumps);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, EventPumpTest,
    ::testing::Values(PumpCase{"empty file: one pass", "", 2},
                      PumpCase{"one line without an end", Segment("1", "2"), 2},
                      PumpCase{"blank, comment and segments",
                               "\n;\n" + Segment("1", "2") + "\n" + Segment("12", "1") + "\n", 5},
                      PumpCase{"failure on the second of three",
                               Segment("1", "2") + "\n" + Segment("x", "2") + "\n\n", 3}),
    RowName());

// The first processing of events comes before the figure file is opened, so it happens even though
// the run then fails.
TEST_F(FigureRunTest, EventsAreProcessedOnceWhenTheFigureFileIsMissing) {
  EXPECT_EQ(Run({"nofile.txt"}).eventPumps, 1);
}

TEST_F(FigureRunTest, TextsAreReadAfterTheFirstEventsAreProcessed) {
  WriteFile("figure.txt", Segment("1", "2"));
  // Each of these would spoil the run if read too early: a figure file that does not exist,
  // another output name and an epoch that is no number.
  RunTexts texts{"nofile.txt", "elsewhere.cln", "bad"};
  RunOutcome outcome;
  // The run must look at texts itself and not at an earlier copy, because the callback below
  // changes it while the run is under way.
  RunControls controls = WindowlessControls(texts, outcome);
  // The user's typing that waited in the event queue when Convert was clicked.
  controls.processPendingEvents = [&] { texts = RunTexts{}; };
  RunConversion(controls, table());
  EXPECT_EQ(outcome.statuses, (std::vector<std::string>{"", "Completed!"}));
  EXPECT_EQ(ReadFile("out.cln"), AB);
}

// The second run finds the first one's output in place of the earlier texts. Appending to either
// file, or keeping state in the shared table, would make the results differ.
TEST_F(FigureRunTest, TwoRunsInARowGiveTheSameFiles) {
  WriteFile("figure.txt", Segment("1", "2") + "\n" + Segment("12", "1") + "\n");
  ASSERT_EQ(Run().failure, "");
  const std::string lines = ReadFile("out.cln");
  const std::string log = ReadFile("Error.txt");
  EXPECT_EQ(lines, AB);
  EXPECT_EQ(log, Missing("12"));
  ASSERT_EQ(Run().failure, "");
  EXPECT_EQ(ReadFile("out.cln"), lines);
  EXPECT_EQ(ReadFile("Error.txt"), log);
}

}  // namespace
}  // namespace vazivirire1
