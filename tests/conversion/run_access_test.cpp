// Runs as the unprivileged user nobody against files it may not read or
// write; root would pass every permission check.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "figure_segment.h"
#include "run_fixture.h"
#include "support/as_nobody.h"

namespace vazivirire1 {
namespace {

namespace fs = std::filesystem;
using testing::AsNobody;
using testing::EndText;
using testing::HiddenFiles;
using testing::ReadFile;
using testing::RunOutcome;
using testing::RunTest;
using testing::RunTexts;
using testing::RunWith;
using testing::Segment;
using testing::WriteCatalogue;
using testing::WriteFile;

// Runs conversions as nobody after a case has changed the modes of files or folders, and checks
// both the answer and the bytes on disk. SetUp lays out files that would let the run succeed,
// prepare usually takes one permission away, and RunAsNobody turns the outcome into a single text.
// The files are then read back outside AsNobody, so a mode that stops the run need not stop the
// check.
const std::string Lines = EndText(82.5, -12.25) + " " + EndText(180, 45) + "\n";
const std::string EarlierLines = "earlier line file\n";
const std::string EarlierLog = "earlier log\n";

// The explicit chmod gives the exact bits, whereas a file's creation mode is cut by the umask.
void WriteWithMode(const std::string& name, const std::string& bytes, mode_t mode) {
  WriteFile(name, bytes);
  ASSERT_EQ(chmod(name.c_str(), mode), 0) << name;
}

class RunAccessTest : public RunTest {
 protected:
  // Files that nobody may read and write, in a folder open to everyone.
  void SetUp() override {
    // Creating or renaming a file takes write permission on its folder, so without this the run
    // could not put a new line file in place.
    ASSERT_EQ(chmod(dir().c_str(), 0777), 0);
    WriteCatalogue({{1, "82.5", "-12.25"}, {2, "180", "45"}});
    ASSERT_EQ(chmod(CatalogueFileName, 0644), 0);
    WriteWithMode("figure.txt", Segment("1", "2") + "\n", 0644);
    WriteWithMode("out.cln", EarlierLines, 0666);
    WriteWithMode("Error.txt", EarlierLog, 0666);
  }

  // The run's failure, or "status " and the last status it set.
  std::string RunAsNobody(const RunTexts& texts) {
    return AsNobody([&] {
      const RunOutcome outcome = RunWith(texts, table());
      // The prefix keeps a last status from being mistaken for a failure message in the result
      // column.
      return outcome.failure.empty() ? "status " + outcome.statuses.back() : outcome.failure;
    });
  }
};

// The log column shows how far a run came. Refused figure and line files leave the earlier log,
// while an unreadable catalogue leaves it empty, so the log is emptied after the first two are
// accepted and before the catalogue is read.
TEST_F(RunAccessTest, WhatMayNotBeReadOrWrittenIsRefused) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    RunTexts texts;
    std::string result;
    std::string lineFile;  // its name, and what it holds afterwards
    std::string lines;
    std::string log;
  } cases[] = {
      {"figure file not readable",
       [] { chmod("figure.txt", 0200); },
       {},
       "Access denied",
       "out.cln",
       EarlierLines,
       EarlierLog},
      {"read-only line file",
       [] { chmod("out.cln", 0444); },
       {},
       "Access denied",
       "out.cln",
       EarlierLines,
       EarlierLog},
      {"line file in a folder nobody may write",
       [] {
         // Mode 0555 lets nobody enter the folder but not create out.cln there. The out.cln of the
         // main folder is checked instead, to show that it was not touched.
         fs::create_directory("locked");
         chmod("locked", 0555);
       },
       {"figure.txt", "locked/out.cln"},
       "Access denied",
       "out.cln",
       EarlierLines,
       EarlierLog},
      {"error log not writable",
       [] { chmod("Error.txt", 0444); },
       {},
       "Access denied",
       "out.cln",
       EarlierLines,
       EarlierLog},
      {"catalogue not readable",
       [] { chmod(CatalogueFileName, 0200); },
       {},
       "Access denied",
       "out.cln",
       EarlierLines,
       ""},
      {"writable file in a folder nobody may write: in place",
       [] {
         // The folder allows no new file and no rename, but the file itself has mode 0666, so
         // writing into it is the one way left.
         fs::create_directory("locked");
         WriteWithMode("locked/out.cln", EarlierLines, 0666);
         chmod("locked", 0555);
       },
       {"figure.txt", "locked/out.cln"},
       "status Completed!",
       "locked/out.cln",
       Lines,
       ""},
      {"another's writable file in a sticky folder: in place",
       [] {
         // In a sticky folder anyone may create files, but only the owner of the file or folder
         // may rename over one. Nobody owns neither, so the run has to write into the existing
         // file.
         fs::create_directory("sticky");
         WriteWithMode("sticky/out.cln", EarlierLines, 0666);
         chmod("sticky", 01777);
       },
       {"figure.txt", "sticky/out.cln"},
       "status Completed!",
       "sticky/out.cln",
       Lines,
       ""},
      {"all allowed", [] {}, {}, "status Completed!", "out.cln", Lines, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Repeated for each case to undo the one before: out.cln, for example, goes from 0444 back to
    // 0666 with its earlier text.
    SetUp();
    c.prepare();
    EXPECT_EQ(RunAsNobody(c.texts), c.result);
    EXPECT_EQ(ReadFile(c.lineFile), c.lines);
    EXPECT_EQ(ReadFile("Error.txt"), c.log);
    EXPECT_EQ(HiddenFiles(dir()), std::vector<std::string>{});
    for (const char* folder : {"locked", "sticky"}) {
      if (!fs::exists(folder)) continue;
      EXPECT_EQ(HiddenFiles(folder), std::vector<std::string>{});
      // Entries of a 0555 folder cannot be removed by an ordinary owner, so write permission comes
      // back before remove_all.
      chmod(folder, 0755);
      fs::remove_all(folder);
    }
  }
}

}  // namespace
}  // namespace vazivirire1
