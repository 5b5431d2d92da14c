// The command line loads no GTK, GDK or X11 library, and only a video loads
// FFmpeg's: each run's loaded libraries, as the dynamic loader reports them
// (LD_DEBUG=files). The window and the viewer, started without a display,
// load the window system's and then fail, and a video loads the codecs' (with
// X11's, which Debian's FFmpeg links), which shows that the report would see
// them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "program.h"
#include "support/row_name.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

// The libraries of the window system: GTK, GDK, their text and accessibility
// layers, and the X client libraries.
const std::regex WindowSystem("lib(gtk|gdk|pango|atk|X[A-Za-z0-9]*|xcb)[-_.].*");

// The video library and FFmpeg's, with the codecs they pull in.
const std::regex VideoStack("video\\.so|lib(av[a-z]+|sw[a-z]+|vpx|x264|x265|dav1d|aom)[-_.].*");

// Every library that the loader loaded for the runs that wrote their
// reports as log.PID into folder.
std::set<std::string> LoadedLibraries(const std::filesystem::path& folder) {
  static const std::regex loaded(R"(file=(\S+) \[\d+\];  generating link map)");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream report(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(report, line)) {
      if (std::regex_search(line, match, loaded)) {
        names.insert(std::filesystem::path(match[1].str()).filename().string());
      }
    }
  }
  return names;
}

struct LoadRow {
  std::string name;
  std::vector<std::string> args;
  int status;
  bool window_system;  // whether the run loads the window system's libraries
  bool video;          // whether it loads the video stack
};

void PrintTo(const LoadRow& row, std::ostream* out) { *out << row.name; }

class LoadedLibrariesTest : public ::testing::TestWithParam<LoadRow> {};

// The names in loaded that match pattern.
std::vector<std::string> Matching(const std::set<std::string>& loaded, const std::regex& pattern) {
  std::vector<std::string> names;
  for (const std::string& name : loaded) {
    if (std::regex_match(name, pattern)) names.push_back(name);
  }
  return names;
}

TEST_P(LoadedLibrariesTest, WindowSystemOnlyForTheWindowCodecsOnlyForAVideo) {
  const LoadRow& row = GetParam();
  TempDir dir;
  CopySample();
  const std::filesystem::path reports = std::filesystem::current_path() / "loader";
  std::filesystem::create_directory(reports);
  const ProgramResult result = RunProgram(
      row.args, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", (reports / "log").string()}});
  EXPECT_EQ(result.status, row.status) << result.err;
  const std::set<std::string> loaded = LoadedLibraries(reports);
  ASSERT_FALSE(loaded.empty()) << "the loader reported nothing";
  const std::vector<std::string> windowSystem = Matching(loaded, WindowSystem);
  EXPECT_EQ(!windowSystem.empty(), row.window_system) << ::testing::PrintToString(loaded);
  const std::vector<std::string> video = Matching(loaded, VideoStack);
  EXPECT_EQ(!video.empty(), row.video) << ::testing::PrintToString(loaded);
}

const LoadRow LoadRows[] = {
    {"help", {"help"}, 0, false, false},
    {"help convert", {"help", "convert"}, 0, false, false},
    {"option help", {"--help"}, 0, false, false},
    {"version", {"--version"}, 0, false, false},
    {"convert", {"convert"}, 0, false, false},
    {"convert series",
     {"convert", "--epochs", "0:2000:1000", "--lines", "s{epoch}.cln"},
     0,
     false,
     false},
    {"chart png", {"chart", "--out", "sky.png"}, 0, false, false},
    {"chart svg", {"chart", "--constellation", "Ori", "--out", "orion.svg"}, 0, false, false},
    {"chart time-lapse",
     {"chart", "--epochs", "0:2000:1000", "--out", "sky{epoch}.png"},
     0,
     false,
     false},
    {"chart video usage error", {"chart", "--epoch", "2000", "--out", "sky.webm"}, 2, false, false},
    // Debian's FFmpeg links its hardware decoders' X11 clients too.
    {"chart video",
     {"chart", "--epochs", "0:2000:1000", "--size", "64x36", "--out", "sky.webm"},
     0,
     true,
     true},
    {"convert usage error", {"convert", "--no-such-option"}, 2, false, false},
    {"window without a display", {}, 1, true, false},
    {"viewer without a display", {"view"}, 1, true, false},
};

INSTANTIATE_TEST_SUITE_P(Runs, LoadedLibrariesTest, ::testing::ValuesIn(LoadRows), RowName());

}  // namespace
}  // namespace vazivirire1::testing
