// A series of a sky culture by HIP number, as lines and as GeoJSON, with one
// worker and with several, against one run per epoch: the same bytes for
// every epoch and the same error log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/series_run.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

namespace vazivirire1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RowName;
using testing::RunOutcome;
using testing::RunWindowless;
using testing::TempDir;

const fs::path Cultures = fs::path(VZV_TEST_DATA_DIR) / "skycultures";

struct FormsRow {
  std::string name;
  std::string culture;
  FigureForm figureForm;
  LineForm lineForm;
  unsigned jobs;
  // GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
  // raw bytes instead of its name.
  friend void PrintTo(const FormsRow& row, std::ostream* out) { *out << row.name; }
};

class SeriesFormsTest : public ::testing::TestWithParam<FormsRow> {
 protected:
  TempDir dir_;
  // One table serves the four single runs and then the series, so the series also has to cope with
  // a table that earlier runs have used.
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
};

TEST_P(SeriesFormsTest, WritesWhatOneRunPerEpochWrites) {
  const FormsRow& row = GetParam();
  fs::copy_file(fs::path(VZV_SAMPLE_DIR) / "vlt_xhip_hr.dat", "vlt_xhip_hr.dat");
  // The culture is used only in the HIP form; the HR row leaves it empty and reads the sample
  // figure instead.
  const std::string figure = row.figureForm == FigureForm::Hip
                                 ? (Cultures / row.culture / "constellationship.fab").string()
                                 : (fs::path(VZV_SAMPLE_DIR) / "DefaultConstL.txt").string();
  // Each text is also the tail of an output name, such as "series-3000.5", so the texts must
  // differ from one another and be valid in a file name.
  const std::vector<std::string> epochs = {"-50000", "2000", "1e4", "-3000.5"};
  RunFiles files;
  files.figureForm = row.figureForm;
  files.lineForm = row.lineForm;

  std::vector<std::string> expected;
  std::string expectedLog;
  for (const std::string& epoch : epochs) {
    // Every run writes the same "one.out", so its bytes must be collected before the next turn.
    const RunOutcome one = RunWindowless({figure, "one.out", epoch}, *table_, files);
    ASSERT_TRUE(one.completed) << one.failure;
    expected.push_back(ReadFile("one.out"));
    // Overwritten on each turn: what remains is the log of the last epoch, -3000.5. It must be
    // read before the series starts, because the series logs to the same file.
    expectedLog = ReadFile(ErrorLogFileName);
  }

  SeriesRun run;
  run.figure = figure;
  std::vector<EpochLineFile> lineFiles;
  lineFiles.reserve(epochs.size());
  for (const std::string& epoch : epochs) lineFiles.push_back({epoch, "series" + epoch});
  run.files = files;
  run.jobs = row.jobs;
  const SeriesResult result = RunSeries(run, lineFiles, *table_);
  ASSERT_FALSE(result.failed) << result.failure;
  // Checked in both directions: missing stars without a log fail, and so does a log without
  // missing stars.
  EXPECT_EQ(result.missingStars > 0, !expectedLog.empty());
  for (std::size_t i = 0; i < epochs.size(); ++i) {
    // Compared inside EXPECT_TRUE so that a mismatch names the epoch and does not print two whole
    // files.
    EXPECT_TRUE(ReadFile("series" + epochs[i]) == expected[i]) << "epoch " << epochs[i];
  }
  EXPECT_EQ(ReadFile(ErrorLogFileName), expectedLog);
}

// The two chinese line-file rows differ only in the number of jobs, so a failure of the second
// alone points to the work being shared out.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeriesFormsTest,
    ::testing::ValuesIn(std::vector<FormsRow>{
        {"HR sample as GeoJSON", "", FigureForm::Hr, LineForm::GeoJson, 1},
        {"western by HIP", "western", FigureForm::Hip, LineForm::LineFile, 1},
        {"chinese by HIP, stars missing", "chinese", FigureForm::Hip, LineForm::LineFile, 1},
        {"chinese by HIP on three workers", "chinese", FigureForm::Hip, LineForm::LineFile, 3},
        {"chinese by HIP as GeoJSON", "chinese", FigureForm::Hip, LineForm::GeoJson, 1},
        {"arabic al-Sufi by HIP as GeoJSON on three workers", "arabic_al-sufi", FigureForm::Hip,
         LineForm::GeoJson, 3},
    }),
    RowName{});

}  // namespace
}  // namespace vazivirire1
