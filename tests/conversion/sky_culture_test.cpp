// Every sky culture of tests/data/skycultures, read by HIP number, at 2000
// and at -50000: the line file must be the one that the same segments give
// in the HR form, written here from the file by a mapping of our own
// (the brightest catalogue line of each HIP number), and the error log must
// list the HIP numbers that the catalogue lacks. The western culture must
// give the line file of the shipped HR sample, byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "support/figure_segment.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

namespace vazivirire1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunOutcome;
using testing::RunTexts;
using testing::RunWindowless;
using testing::Segment;
using testing::TempDir;
using testing::WriteFile;

// Checks the HIP form against a second, simpler reading of the same data. HipToHr reduces the
// catalogue to a map, and FromHipFigure uses it to rewrite a culture's file as HR segments,
// together with the log that the HIP run should leave. SkyCultureTest then runs both forms on one
// star table and compares the line files. WesternCultureTest needs no such model, as it compares
// two runs directly. Both runs of a culture write the same error log name, so each log is read
// before the next run starts.
const fs::path Cultures = fs::path(VZV_TEST_DATA_DIR) / "skycultures";
const fs::path Sample = VZV_SAMPLE_DIR;

// The lines of bytes, split at LF, CR or CR LF.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(line);
      line.clear();
      // Steps over the LF of a CR LF pair; otherwise "a\r\nb" would give an empty line between "a"
      // and "b".
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += bytes[i];
    }
  }
  // Keeps a last line that has no line end, while "a\n" still gives one line and no empty one
  // after it.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct HipLine {
  int hr;
  double vmag;  // HUGE_VAL when blank
};

// HIP number -> HR number of the brightest catalogue line with it.
std::map<int, int> HipToHr(const std::string& catalogue) {
  std::map<int, HipLine> best;
  const std::vector<std::string> lines = TextLines(catalogue);
  // Starts at 1 to pass over the first line, which is not read as a star. Every later line must
  // have at least 26 characters, or substr throws.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int hip = std::atoi(line.substr(0, 6).c_str());
    const int hr = std::atoi(line.substr(26, 4).c_str());
    const std::string vmagText = line.substr(16, 5);
    // A smaller magnitude is brighter, so HUGE_VAL puts a blank one behind every line that has a
    // value.
    const double vmag = vmagText.find_first_not_of(' ') == std::string::npos
                            ? HUGE_VAL
                            : std::strtod(vmagText.c_str(), nullptr);
    // atoi gives 0 for a blank field, so lines without a HIP number drop out here.
    if (hip <= 0) continue;
    const auto known = best.find(hip);
    // The strict comparison keeps the earlier line on a tie: with magnitudes 5.1, 4.2 and 4.2 the
    // second line stays. Of two blank ones the first stays.
    if (known == best.end() || vmag < known->second.vmag) best[hip] = {hr, vmag};
  }
  std::map<int, int> hrOf;
  for (const auto& [hip, line] : best) hrOf[hip] = line.hr;
  return hrOf;
}

// What a figure file should lead to. Each segment either counts in found and adds a line to
// hrFigure, or adds one line to errorLog.
struct Expected {
  std::string hrFigure;  // the same segments by HR number
  std::string errorLog;
  std::size_t segments = 0;
  std::size_t found = 0;  // segments with both stars in the catalogue
};

// Reads a figure file by HIP number in its plainest way: words split at
// blanks, the count's pairs after the abbreviation and count.
Expected FromHipFigure(const std::string& bytes, const std::map<int, int>& hrOf) {
  Expected expected;
  std::string text = bytes;
  // Left in place, the byte order mark would become part of the first word and hide a '#' at the
  // start of the file.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  for (const std::string& line : TextLines(text)) {
    std::istringstream words(line);
    std::string abbreviation;
    // Reading the word fails on a blank line, and the short circuit then keeps [0] off an empty
    // string.
    if (!(words >> abbreviation) || abbreviation[0] == '#') continue;
    int count = 0;
    // A count that cannot be read leaves 0, so the line adds no segments.
    words >> count;
    for (int i = 0; i < count; ++i) {
      std::string a;
      std::string b;
      words >> a >> b;
      ++expected.segments;
      // stoi reads leading zeros as decimal and throws on an empty word, so a line with too few
      // numbers ends the test with an exception.
      const auto hrA = hrOf.find(std::stoi(a));
      const auto hrB = hrOf.find(std::stoi(b));
      // Names one number per segment, the first when both are missing, and points at its text so
      // that the log shows it as written.
      const std::string* missing = hrA == hrOf.end() ? &a : hrB == hrOf.end() ? &b : nullptr;
      if (missing != nullptr) {
        expected.errorLog += "HIP " + *missing + " not in the catalogue, ignoring this segment.\n";
        continue;
      }
      ++expected.found;
      // The label is the same for every segment, as the line file holds only the coordinates of
      // the two ends.
      expected.hrFigure +=
          Segment(std::to_string(hrA->second), std::to_string(hrB->second), "X    ") + "\n";
    }
  }
  return expected;
}

struct CultureRow {
  std::string name;
  std::string culture;
  std::string epoch;
  friend void PrintTo(const CultureRow& row, std::ostream* out) { *out << row.name; }
};

// Two rows for each culture folder. Called when the suite is instantiated, so it needs the data
// folder before any test body runs.
std::vector<CultureRow> CultureRows() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Cultures)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order; sorting keeps the order of the tests the same on each
  // machine.
  std::sort(names.begin(), names.end());
  std::vector<CultureRow> rows;
  for (const std::string& name : names) {
    rows.push_back({name + " at 2000", name, "2000"});
    rows.push_back({name + " at minus 50000", name, "-50000"});
  }
  return rows;
}

// Holds a temporary folder with a copy of the catalogue, the star table that both runs share, and
// the map for the expected side.
class SkyCultureTest : public ::testing::TestWithParam<CultureRow> {
 protected:
  // Members are built before this body runs, so dir_ already exists when the relative file names
  // here are used.
  SkyCultureTest() {
    fs::copy_file(Sample / "vlt_xhip_hr.dat", "vlt_xhip_hr.dat");
    hrOf_ = HipToHr(ReadFile("vlt_xhip_hr.dat"));
  }

  RunOutcome Run(const std::string& figure, const std::string& lines, FigureForm form) {
    RunFiles files;
    files.figureForm = form;
    return RunWindowless(RunTexts{figure, lines, GetParam().epoch}, *table_, files);
  }

  TempDir dir_;
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
  std::map<int, int> hrOf_;
};

TEST_P(SkyCultureTest, GivesTheLineFileOfTheSameSegmentsByHr) {
  const fs::path fab = Cultures / GetParam().culture / "constellationship.fab";
  const Expected expected = FromHipFigure(ReadFile(fab), hrOf_);
  // A file that yields no segments would make the comparisons below pass without testing anything.
  ASSERT_GT(expected.segments, 0u);

  WriteFile("hr.txt", expected.hrFigure);
  const RunOutcome byHr = Run("hr.txt", "hr.cln", FigureForm::Hr);
  ASSERT_TRUE(byHr.completed) << byHr.failure;
  // Must be empty, because hrFigure holds only segments whose two stars were found in the
  // catalogue.
  ASSERT_EQ(ReadFile(ErrorLogFileName), "");

  const RunOutcome byHip = Run(fab.string(), "hip.cln", FigureForm::Hip);
  ASSERT_TRUE(byHip.completed) << byHip.failure;
  EXPECT_EQ(ReadFile(ErrorLogFileName), expected.errorLog);
  EXPECT_EQ(byHip.statuses.back(),
            expected.errorLog.empty() ? StatusCompleted : StarsMissingStatus(ErrorLogFileName));
  const std::string lines = ReadFile("hip.cln");
  // One LF per found segment, so two line files that are equal but too short do not pass.
  EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')), expected.found);
  // EXPECT_TRUE on the comparison keeps a failure short; EXPECT_EQ would print both files.
  EXPECT_TRUE(lines == ReadFile("hr.cln")) << "the line files differ";
}

INSTANTIATE_TEST_SUITE_P(Cultures, SkyCultureTest, ::testing::ValuesIn(CultureRows()),
                         testing::RowName{});

// A missing folder would only make the suite above smaller, with no failure; the count of 98 rows
// catches it.
TEST(SkyCultures, AllFortyNineOfThePackageAreHere) { EXPECT_EQ(CultureRows().size(), 2u * 49); }

struct WesternRow {
  std::string name;
  std::string epoch;
  friend void PrintTo(const WesternRow& row, std::ostream* out) { *out << row.name; }
};

// Needs no HIP map, since the expected bytes come from a run on the sample itself.
class WesternCultureTest : public ::testing::TestWithParam<WesternRow> {
 protected:
  TempDir dir_;
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
};

TEST_P(WesternCultureTest, ByHipIsTheShippedSampleByteForByte) {
  fs::copy_file(Sample / "vlt_xhip_hr.dat", "vlt_xhip_hr.dat");
  // Without a files argument this run takes the default form, which suits the sample's HR numbers.
  const RunOutcome sample = RunWindowless(
      {(Sample / "DefaultConstL.txt").string(), "sample.cln", GetParam().epoch}, *table_);
  ASSERT_TRUE(sample.completed) << sample.failure;
  RunFiles files;
  files.figureForm = FigureForm::Hip;
  const RunOutcome western = RunWindowless(
      {(Cultures / "western" / "constellationship.fab").string(), "western.cln", GetParam().epoch},
      *table_, files);
  ASSERT_TRUE(western.completed) << western.failure;
  // Plain completion here also means that no star of the western culture was missing.
  EXPECT_EQ(western.statuses.back(), StatusCompleted);
  const std::string expected = ReadFile("sample.cln");
  // Fixes the number of segments, so two equally truncated outputs cannot pass as a match.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 676);
  EXPECT_TRUE(ReadFile("western.cln") == expected) << "the line files differ";
}

INSTANTIATE_TEST_SUITE_P(Epochs, WesternCultureTest,
                         ::testing::ValuesIn(std::vector<WesternRow>{{"at 2000", "2000"},
                                                                     {"at minus 50000", "-50000"}}),
                         testing::RowName{});

}  // namespace
}  // namespace vazivirire1
