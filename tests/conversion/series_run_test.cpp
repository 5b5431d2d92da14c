// A series against one run per epoch: the same line-file bytes, the same
// log, the same first failure at the same epoch, the files before it in
// place and those after it as they were, with one worker and with several.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/series_run.h"
#include "run_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::HiddenFiles;
using testing::ReadFile;
using testing::RowName;
using testing::RunOutcome;
using testing::RunWindowless;
using testing::Segment;
using testing::StarFields;
using testing::TempDir;
using testing::WriteCatalogue;
using testing::WriteFile;

// HR 1 and 5 do not move; HR 3 and 4 move fast, so at 1e300 years their
// points overflow; HR 12 is absent.
const std::vector<StarFields> Stars = {
    {"1", "82.5", "-12.25"},
    {"3", "10.123456", "33.33333", "3000", "100000"},
    {"4", "200.5", "-60.5", "-800", "900", "300", "-40"},
    {"5", "359.999", "89.99"},
};

struct SeriesCase {
  const char* name;
  std::string figure;
  std::vector<std::string> epochs;
  friend void PrintTo(const SeriesCase& c, std::ostream* out) { *out << c.name; }
};

// n epochs from 1000 in steps of 250, with far at index at.
std::vector<std::string> ManyEpochs(std::size_t n, std::size_t at = ~std::size_t{0},
                                    const std::string& far = "1e300") {
  // The default for at is the largest size_t, which i never reaches, so ManyEpochs(100) has no far
  // epoch. ManyEpochs(90, 70) runs from 1000 to 18250 at index 69, has "1e300" at index 70, and
  // then goes on with 18500.
  std::vector<std::string> epochs;
  for (std::size_t i = 0; i < n; ++i) {
    epochs.push_back(i == at ? far : std::to_string(1000 + 250 * static_cast<int>(i)));
  }
  return epochs;
}

// Between them the segments end in LF, CR LF and CR, and the last has no line end at all. HR 1, 3
// and 4 come back in later segments, and HR 5 is joined to itself.
const std::string Lines = Segment("1", "3") + "\n;comment\n\n" + Segment("4", "1") + "\r\n" +
                          Segment("3", "4") + "\r" + Segment("5", "5") + "\n" + Segment("4", "3");

// The fixture is empty because the test needs a fresh directory and table for each number of jobs,
// and a fixture would give it only one of each.
class SeriesRunTest : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesRunTest, WritesWhatARunPerEpochWrites) {
  const SeriesCase& c = GetParam();
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE("jobs " + std::to_string(jobs));
    TempDir dir;
    WriteCatalogue(Stars);
    WriteFile("figure.txt", c.figure);

    // One run per epoch; the series stops at the first that fails.
    std::vector<std::string> wanted;
    std::string wantedLog;
    std::string wantedFailure;
    // Shared by the single runs and the series that follows them, but made anew for the next
    // number of jobs.
    auto table = std::make_unique<StarTable>();
    // Ends after the first failure, so wanted holds exactly the files of the epochs before it.
    for (std::size_t i = 0; i < c.epochs.size() && wantedFailure.empty(); ++i) {
      const RunOutcome one = RunWindowless({"figure.txt", "one.cln", c.epochs[i]}, *table);
      // Taken from the first run only, and before its result is looked at, so a run that fails at
      // epoch 0 still supplies the log it left. The series is expected to log once, however many
      // epochs it has.
      if (i == 0) wantedLog = ReadFile("Error.txt");
      if (!one.completed) {
        wantedFailure = one.failureInFile;
      } else {
        wanted.push_back(ReadFile("one.cln"));
      }
    }

    SeriesRun run;
    std::vector<EpochLineFile> epochs;
    run.figure = "figure.txt";
    // A name of its own keeps the "Error.txt" of the single runs from being mistaken for the log
    // of the series.
    run.files.errorLog = "series.log";
    run.jobs = jobs;
    for (std::size_t i = 0; i < c.epochs.size(); ++i) {
      const std::string name = "s" + std::to_string(i) + ".cln";
      // Every output exists beforehand with known text, so that a file the series did not touch
      // can be told from one it wrote.
      WriteFile(name, "earlier\n");
      epochs.push_back({c.epochs[i], name});
    }
    const SeriesResult result = RunSeries(run, epochs, *table);

    EXPECT_EQ(result.failed, !wantedFailure.empty());
    // Both texts are empty when nothing fails, so this holds for the successful cases too.
    EXPECT_EQ(result.failure, wantedFailure);
    if (result.failed) {
      // The size of wanted is the index of the failing epoch: with "1e300" at index 70, files 0 to
      // 69 were collected and the size is 70.
      EXPECT_EQ(result.failedEpoch, wanted.size());
    }
    EXPECT_EQ(ReadFile("series.log"), wantedLog);
    for (std::size_t i = 0; i < c.epochs.size(); ++i) {
      const std::string got = ReadFile("s" + std::to_string(i) + ".cln");
      // With a failure at index 70 of 90, s0 to s69 must match the single runs, while s70 to s89
      // must still read "earlier".
      EXPECT_EQ(got, i < wanted.size() ? wanted[i] : "earlier\n") << "epoch " << c.epochs[i];
    }
    EXPECT_EQ(HiddenFiles(dir.path()), std::vector<std::string>{}) << "no temporary file left";
  }
}

const std::string Overflow = "Floating point overflow";

// HR 12 is the star that causes log entries, also when spelled "012". In the two cases that begin
// with "1e300", the overflow of HR 3 competes with a log entry or an invalid field, so they pin
// the order in which a segment is handled. The failures at index 70 of 90 and 33 of 40 leave
// epochs on both sides, which shows what happens to the files before and after.
INSTANTIATE_TEST_SUITE_P(
    Figures, SeriesRunTest,
    ::testing::Values(
        SeriesCase{"stars met again, every line end", Lines, {"2000", "-3000", "1991.5", "9e4"}},
        SeriesCase{"missing stars logged once",
                   Segment("12", "x") + "\n" + Lines + "\n" + Segment("1", "12") + "\n" +
                       Segment("3", "012"),
                   {"2000", "2100", "-1e5"}},
        SeriesCase{"an empty figure file", "", {"2000", "3000"}},
        SeriesCase{"an invalid first field fails at epoch 0",
                   Lines + "\n" + Segment("12", "1") + "\n" + Segment("1x", "1"),
                   {"2000", "3000"}},
        SeriesCase{"an invalid second field fails at epoch 0",
                   Lines + "\n" + Segment("1", " "),
                   {"2000", "3000"}},
        SeriesCase{"an overflow before an invalid field comes first",
                   Segment("1", "12") + "\n" + Segment("3", "x"),
                   {"1e300", "2000"}},
        SeriesCase{"the partner of an overflowing star is logged first",
                   Segment("1", "12") + "\n" + Segment("1", "3") + "\n",
                   {"1e300", "2000"}},
        SeriesCase{"an overflow at a later epoch across batches", Lines, ManyEpochs(90, 70)},
        SeriesCase{"an invalid epoch text", Lines, ManyEpochs(40, 33, "20,00")},
        SeriesCase{"a hundred epochs", Lines, ManyEpochs(100)}),
    RowName());

}  // namespace
}  // namespace vazivirire1
