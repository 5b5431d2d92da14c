// Every way a run can fail, and what each leaves on disk: a failure before
// the files are open touches nothing; a later one empties the error log only
// of what was not yet logged, and never changes the earlier line file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "figure_segment.h"
#include "run_fixture.h"

namespace vazivirire1 {
namespace {

using testing::CatalogueLine;
using testing::HiddenFiles;
using testing::ReadFile;
using testing::RunOutcome;
using testing::RunTest;
using testing::RunTexts;
using testing::Segment;
using testing::WriteCatalogue;
using testing::WriteFile;

// Breaks one thing at a time in a run that would otherwise succeed, and compares the message, the
// statuses, the files on disk and the number of open descriptors. The expected log tells how far a
// run came: the earlier text means the log was not yet opened, an empty one that it was opened but
// nothing was logged, and Logged12 that the first segment had been handled. Two further tests
// cover an error log that is a folder and the longest file name.
const std::string EarlierLines = "earlier line file\n";
const std::string EarlierLog = "earlier log\n";
const std::string Logged12 = "HR12 not in Hipparcos, ignoring this point.\n";
// One byte more than the 255 that common Linux file systems allow for a name.
const std::string LongName(256, 'n');

// How many files the process holds open.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

class RunFailureTest : public RunTest {
 protected:
  // A run that would succeed: HR 12 is missing, 1 and 2 are found.
  void SetUp() override {
    WriteCatalogue({{1, "82.5", "-12.25"}, {2, "180", "45"}});
    WriteFile("figure.txt", Segment("12", "1") + "\n" + Segment("1", "2") + "\n");
    WriteFile("out.cln", EarlierLines);
    WriteFile("Error.txt", EarlierLog);
  }
};

// Cases share one working folder, so each starts with SetUp and ends by removing the folder it may
// have made.
TEST_F(RunFailureTest, FailureLeavesTheEarlierLineFileAndTellsWhy) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void()> prepare;
    RunTexts texts;
    std::string failure;
    std::string log;  // Error.txt afterwards
  } cases[] = {
      {"figure file missing", [] {}, {"nofile.txt"}, "File not found", EarlierLog},
      {"figure file name empty", [] {}, {""}, "File not found", EarlierLog},
      {"figure file name of 256 bytes", [] {}, {LongName}, "File name too long", EarlierLog},
      {"figure file is a folder",
       [] { fs::create_directory("folder"); },
       {"folder"},
       "Is a directory",
       EarlierLog},
      {"line file name empty", [] {}, {"figure.txt", ""}, "File not found", EarlierLog},
      {"line file name of 256 bytes",
       [] {},
       {"figure.txt", LongName},
       "File name too long",
       EarlierLog},
      {"line file is a folder",
       [] { fs::create_directory("folder"); },
       {"figure.txt", "folder"},
       "Is a directory",
       EarlierLog},
      {"line file in a missing folder",
       [] {},
       {"figure.txt", "nofolder/out.cln"},
       "File not found",
       EarlierLog},
      {"catalogue missing", [] { fs::remove(CatalogueFileName); }, {}, "File not found", ""},
      {"catalogue line without HR number",
       [] {
         // The header comes first so that the bad line stands where star lines are read. The
         // failure quotes that line in full.
         WriteFile(CatalogueFileName, "header\n" + CatalogueLine({0, "1", "2"}) + "\n");
       },
       {},
       "hrn " + CatalogueLine({0, "1", "2"}),
       ""},
      {"epoch with a comma",
       [] {},
       {"figure.txt", "out.cln", "2000,0"},
       "\"2000,0\" is an invalid float",
       ""},
      {"bad star number after a logged one",
       [] {
         // The missing HR 12 is met before the unreadable number, so its entry must reach the log
         // although the run fails later.
         WriteFile("figure.txt", Segment("12", "1") + "\n" + Segment("1", "2") + "\nOri  x\n");
       },
       {},
       "\"x\" is an invalid integer",
       Logged12},
      {"line file on a full device",
       [] {},
       {"figure.txt", "/dev/full"},
       "No space left on device",
       Logged12},
  };
  // Taken once before the loop, so a descriptor left open by one case would show in that case and
  // those after it.
  const std::size_t descriptors = OpenDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back what an earlier case changed, such as the removed catalogue, the replaced figure
    // file or the emptied log.
    SetUp();
    c.prepare();
    const RunOutcome outcome = Run(c.texts);
    EXPECT_EQ(OpenDescriptors(), descriptors);  // every file closed
    EXPECT_EQ(outcome.failure, c.failure);
    // Only the clearing of the status at the start is seen; a failed run sets no final status.
    EXPECT_EQ(outcome.statuses, std::vector<std::string>{""});
    EXPECT_EQ(ReadFile("out.cln"), EarlierLines);
    EXPECT_EQ(ReadFile("Error.txt"), c.log);
    EXPECT_EQ(HiddenFiles(dir()), std::vector<std::string>{});
    // Does nothing when the case made no folder.
    fs::remove_all("folder");
  }
}

TEST_F(RunFailureTest, ErrorLogThatCannotBeCreatedLeavesTheLineFile) {
  std::filesystem::remove("Error.txt");
  // A folder under the log's name cannot be opened for writing, whatever the user's rights, so
  // this failure also occurs for root.
  std::filesystem::create_directory("Error.txt");
  const RunOutcome outcome = Run();
  EXPECT_EQ(outcome.failure, "Is a directory");
  EXPECT_EQ(outcome.eventPumps, 1);
  EXPECT_EQ(ReadFile("out.cln"), EarlierLines);
  EXPECT_EQ(HiddenFiles(dir()), std::vector<std::string>{});
}

TEST_F(RunFailureTest, LongestNameWorks) {
  // 251 bytes and ".cln" make 255, the longest name allowed. A temporary name made by lengthening
  // it would be refused.
  const std::string name(251, 'n');
  const RunOutcome outcome = Run({"figure.txt", name + ".cln"});
  EXPECT_EQ(outcome.failure, "");
  // HR 12 is missing, so one segment is written: two ends of 17 bytes, a blank and a line feed
  // make 36.
  EXPECT_EQ(ReadFile(name + ".cln").size(), 36u);
  EXPECT_EQ(HiddenFiles(dir()), std::vector<std::string>{});
}

}  // namespace
}  // namespace vazivirire1
