// How a run puts its line file in place: links followed, permission bits
// kept, devices written in place.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"

namespace vazivirire1 {
namespace {

namespace fs = std::filesystem;
using testing::EndText;
using testing::HiddenFiles;
using testing::ReadFile;
using testing::RunTest;
using testing::Segment;
using testing::WriteCatalogue;
using testing::WriteFile;

// Converts one segment into targets that are links, files with set permission bits, a device or
// the figure file itself, then looks at what the file system holds. The fixture writes a catalogue
// of two stars and the figure file; a test prepares its target and starts the run, mostly through
// RunInto, which expects no failure. Lines is the content a regular target must then hold.
const std::string Lines = EndText(82.5, -12.25) + " " + EndText(180, 45) + "\n";

// stat follows links, so the mode is that of the file at the end of a chain. The mask drops the
// file type and keeps the permission, set-id and sticky bits.
mode_t ModeOf(const std::string& name) {
  struct stat info;
  EXPECT_EQ(stat(name.c_str(), &info), 0) << name;
  return info.st_mode & 07777;
}

class LineFileReplacementTest : public RunTest {
 protected:
  void SetUp() override {
    WriteCatalogue({{"1", "82.5", "-12.25"}, {"2", "180", "45"}});
    WriteFile("figure.txt", Segment("1", "2") + "\n");
  }
  void RunInto(const std::string& lineFile) {
    ASSERT_EQ(Run({"figure.txt", lineFile}).failure, "");
  }
};

TEST_F(LineFileReplacementTest, ChainOfLinksIsFollowedAndStays) {
  fs::create_directories("real");
  fs::create_directories("links");
  WriteFile("real/target.cln", "earlier\n");
  fs::create_symlink("links/a", "out.cln");
  fs::create_symlink("../real/target.cln", "links/a");  // relative to its own folder
  RunInto("out.cln");
  EXPECT_EQ(fs::read_symlink("out.cln"), "links/a");
  EXPECT_EQ(fs::read_symlink("links/a"), "../real/target.cln");
  EXPECT_EQ(ReadFile("real/target.cln"), Lines);
  // A temporary file could be left beside a link or beside the final target, so each folder of the
  // chain is searched.
  for (const char* folder : {".", "real", "links"}) {
    EXPECT_EQ(HiddenFiles(folder), std::vector<std::string>{}) << folder;
  }
}

TEST_F(LineFileReplacementTest, LinkToAMissingFileCreatesIt) {
  fs::create_directories("real");
  fs::create_symlink(fs::absolute("real/new.cln"), "out.cln");
  RunInto("out.cln");
  EXPECT_TRUE(fs::is_symlink("out.cln"));
  EXPECT_EQ(ReadFile("real/new.cln"), Lines);
}

// The two links name each other and no file ends the chain, so following them must stop with the
// system's error instead of going on.
TEST_F(LineFileReplacementTest, LinkLoopIsRefused) {
  fs::create_symlink("b.cln", "a.cln");
  fs::create_symlink("a.cln", "b.cln");
  EXPECT_EQ(Run({"figure.txt", "a.cln"}).failure, "Too many levels of symbolic links");
}

TEST_F(LineFileReplacementTest, ReplacedFileKeepsItsPermissionBits) {
  for (const mode_t mode : {0640, 0604, 0600, 0755}) {
    // Written anew each round; otherwise the lines of the round before would hide a run that wrote
    // nothing.
    WriteFile("out.cln", "earlier\n");
    ASSERT_EQ(chmod("out.cln", mode), 0);
    RunInto("out.cln");
    EXPECT_EQ(ModeOf("out.cln"), mode);
    EXPECT_EQ(ReadFile("out.cln"), Lines);
  }
}

TEST_F(LineFileReplacementTest, NewFileTakesTheUmask) {
  for (const mode_t mask : {022, 027, 077}) {
    // An existing file would pass on its own bits, so it has to go before the umask can show.
    fs::remove("out.cln");
    const mode_t old = umask(mask);
    RunInto("out.cln");
    umask(old);
    // With mask 027, for example, 0666 becomes 0640.
    EXPECT_EQ(ModeOf("out.cln"), 0666 & ~mask);
  }
}

TEST_F(LineFileReplacementTest, DeviceIsWrittenInPlace) {
  RunInto("/dev/null");
  struct stat info;
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));  // not replaced by a file
}

TEST_F(LineFileReplacementTest, FigureFileMayBeItsOwnLineFile) {
  // The figure file is read to its end before the line file takes its place.
  RunInto("figure.txt");
  EXPECT_EQ(ReadFile("figure.txt"), Lines);
}

}  // namespace
}  // namespace vazivirire1
