// A video that cannot be written whole leaves the earlier one as it was and
// no temporary file: a folder that takes no new file, a disk that fills up,
// a run ended by a signal.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "files/line_file_replacement.h"
#include "program.h"
#include "support/as_nobody.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "twin_folders.h"
#include "video_probe.h"

namespace vazivirire1::testing {
namespace {

namespace fs = std::filesystem;

const char* const EarlierVideo = "an earlier video";

// The names in folder, hidden ones too.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct FolderRow {
  std::string name;
  fs::perms video;  // of the earlier video, in a folder only root may write
  std::string message;
};

void PrintTo(const FolderRow& row, std::ostream* out) { *out << row.name; }

class VideoInAShutFolder : public ::testing::TestWithParam<FolderRow> {};

TEST_P(VideoInAShutFolder, KeepsTheEarlierVideo) {
  TempDir dir;
  CopySample();
  fs::create_directory("shut");
  WriteFile("shut/sky.webm", EarlierVideo);
  const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir.path(), readable);
  fs::permissions("shut", readable);
  fs::permissions("shut/sky.webm", GetParam().video);
  const std::string outcome = AsNobody([] {
    const ProgramResult run = RunProgram(
        {"chart", "--epochs", "0:2000:1000", "--size", "160x90", "--out", "shut/sky.webm"});
    return std::to_string(run.status) + " " + run.err;
  });
  EXPECT_EQ(outcome, "1 constellation-lines: shut/sky.webm: " + GetParam().message + "\n");
  EXPECT_EQ(ReadFile("shut/sky.webm"), EarlierVideo);
  EXPECT_EQ(Names("shut"), std::vector<std::string>{"sky.webm"});
}

const FolderRow FolderRows[] = {
    {"video nobody may write",
     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
         fs::perms::others_read,
     "Access denied"},
    // Writing it in place could leave it cut: refused.
    {"video anyone may write",
     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
         fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
     NoReplacementMessage},
};

INSTANTIATE_TEST_SUITE_P(Rows, VideoInAShutFolder, ::testing::ValuesIn(FolderRows), RowName());

// A disk of its own (a small tmpfs in a mount namespace of the test's),
// full but for a few KiB when the video is written.
TEST(VideoOnAFullDisk, KeepsTheEarlierVideo) {
  TempDir dir;
  CopySample();
  fs::create_directory("disk");
  const std::string script = R"(
    mount -t tmpfs -o size=1m tmpfs disk || exit 99
    printf '%s' "$2" > disk/sky.webm
    dd if=/dev/zero of=disk/fill bs=4k 2>/dev/null
    truncate -s -16K disk/fill
    cd disk
    "$1" chart --figure ../DefaultConstL.txt --catalogue ../vlt_xhip_hr.dat \
      --epochs -4000:4000:2000 --size 800x450 --out sky.webm 2>../err
    echo $? >../status
    ls -A >../listing
    cat sky.webm >../after
  )";
  const int status = std::system(
      ("unshare --mount sh -c '" + script + "' sh " + VZV_PROGRAM + " '" + EarlierVideo + "'")
          .c_str());
  if (WEXITSTATUS(status) == 99 || WEXITSTATUS(status) == 1) {
    GTEST_SKIP() << "no tmpfs may be mounted here (needs root)";
  }
  EXPECT_EQ(ReadFile("status"), "1\n");
  EXPECT_EQ(ReadFile("err"), "constellation-lines: sky.webm: No space left on device\n");
  EXPECT_EQ(ReadFile("after"), EarlierVideo);
  EXPECT_EQ(ReadFile("listing"), "fill\nsky.webm\n");
}

struct KillRow {
  std::string name;
  int signal;
  bool tempRemoved;  // false: a signal that cannot be caught may leave it
};

void PrintTo(const KillRow& row, std::ostream* out) { *out << row.name; }

class KilledVideo : public ::testing::TestWithParam<KillRow> {};

// Ended while it encodes: the earlier video stays, and the temporary file
// goes with the run wherever the program can still act.
TEST_P(KilledVideo, KeepsTheEarlierVideo) {
  TempDir dir;
  CopySample();
  WriteFile("sky.mp4", EarlierVideo);
  const int pid = StartProgram({"chart", "--epochs", "-100000:100000:100", "--size", "320x180",
                                "--jobs", "2", "--out", "sky.mp4"});
  // Until the temporary file holds part of the video.
  auto writing = [] {
    for (const std::string& name : Names(".")) {
      if (name.rfind(".sky.mp4.", 0) == 0 && fs::file_size(name) > 0) return true;
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!writing() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(writing()) << "the video was never being written";
  ::kill(pid, GetParam().signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal: " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(ReadFile("sky.mp4"), EarlierVideo);
  std::vector<std::string> names = Names(".");
  if (!GetParam().tempRemoved && names.size() == 4) {
    EXPECT_EQ(names[0].rfind(".sky.mp4.", 0), 0u) << names[0];
    names.erase(names.begin());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"DefaultConstL.txt", "sky.mp4", "vlt_xhip_hr.dat"}));
}

const KillRow KillRows[] = {
    {"interrupt", SIGINT, true},
    {"terminate", SIGTERM, true},
    {"hang-up", SIGHUP, true},
    {"kill", SIGKILL, false},
};

INSTANTIATE_TEST_SUITE_P(Signals, KilledVideo, ::testing::ValuesIn(KillRows), RowName());

}  // namespace
}  // namespace vazivirire1::testing
