// The command line loads no GTK, GDK or X11 library: each run's loaded
// libraries, as the dynamic loader reports them (LD_DEBUG=files). The window
// and the viewer, started without a display, load them and then fail, which
// shows that the report would see them.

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
};

void PrintTo(const LoadRow& row, std::ostream* out) { *out << row.name; }

class LoadedLibrariesTest : public ::testing::TestWithParam<LoadRow> {};

TEST_P(LoadedLibrariesTest, WindowSystemOnlyForTheWindow) {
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
  std::vector<std::string> windowSystem;
  for (const std::string& name : loaded) {
    if (std::regex_match(name, WindowSystem)) windowSystem.push_back(name);
  }
  if (row.window_system) {
    EXPECT_FALSE(windowSystem.empty()) << ::testing::PrintToString(loaded);
  } else {
    EXPECT_TRUE(windowSystem.empty()) << ::testing::PrintToString(windowSystem);
  }
}

const LoadRow LoadRows[] = {
    {"help", {"help"}, 0, false},
    {"help convert", {"help", "convert"}, 0, false},
    {"option help", {"--help"}, 0, false},
    {"version", {"--version"}, 0, false},
    {"convert", {"convert"}, 0, false},
    {"convert series", {"convert", "--epochs", "0:2000:1000", "--lines", "s{epoch}.cln"}, 0, false},
    {"chart png", {"chart", "--out", "sky.png"}, 0, false},
    {"chart svg", {"chart", "--constellation", "Ori", "--out", "orion.svg"}, 0, false},
    {"chart time-lapse", {"chart", "--epochs", "0:2000:1000", "--out", "sky{epoch}.png"}, 0, false},
    {"convert usage error", {"convert", "--no-such-option"}, 2, false},
    {"window without a display", {}, 1, true},
    {"viewer without a display", {"view"}, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Runs, LoadedLibrariesTest, ::testing::ValuesIn(LoadRows), RowName());

}  // namespace
}  // namespace vazivirire1::testing
