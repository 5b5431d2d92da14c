// Charts of the sample drawn through the command line's entry in this
// process, so that the sanitizers see every allocation of the drawing: the
// whole sky and a view of chosen figures, PNG and SVG, with tracks, names
// that are not UTF-8, a failure half-way, and time-lapses drawn on workers.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

struct ChartRow {
  std::string name;
  std::vector<std::string> args;  // after "chart"
  int status;
  std::string starts;  // how the picture starts, when one is written
  std::string out;     // the picture to read, when not the last argument
  friend void PrintTo(const ChartRow& row, std::ostream* out) { *out << row.name; }
};

const std::string PngStart = "\x89PNG";
const std::string SvgStart = "<?xml";

std::vector<ChartRow> Rows() {
  return {
      {"whole sky png", {"--out", "c.png"}, 0, PngStart, ""},
      {"whole sky svg", {"--out", "c.svg"}, 0, SvgStart, ""},
      {"figures with tracks png",
       {"--constellation", "Ori,UMa", "--from", "-100000", "--out", "c.png"},
       0,
       PngStart,
       ""},
      {"figures with tracks svg",
       {"--constellation", "Cen,Cru,Oct", "--from", "-50000", "--out", "c.svg"},
       0,
       SvgStart,
       ""},
      {"names not utf-8", {"--figure", "odd.txt", "--out", "c.svg"}, 0, SvgStart, ""},
      {"picture in a missing folder", {"--out", "no/c.png"}, 1, "", ""},
      {"time-lapse on workers png",
       {"--jobs", "3", "--epochs", "-4000:2000:1000", "--out", "c{epoch}.png"},
       0,
       PngStart,
       "c-1000.png"},
      {"time-lapse on workers svg",
       {"--jobs", "2", "--constellation", "Ori", "--epochs", "0:3000:1000", "--out",
        "c{epoch}.svg"},
       0,
       SvgStart,
       "c3000.svg"},
  };
}

class ChartInProcess : public ::testing::TestWithParam<ChartRow> {};

TEST_P(ChartInProcess, DrawsOrFailsCleanly) {
  const ChartRow& row = GetParam();
  TempDir dir;
  for (const char* name : {"vlt_xhip_hr.dat", "DefaultConstL.txt"}) {
    std::filesystem::copy_file(std::filesystem::path(VZV_SAMPLE_DIR) / name, name);
  }
  WriteFile("odd.txt", "Ab\xC3  1713   2061\n\xFF\xFEX  2061   1903\n");
  std::vector<std::string> args = {"constellation-lines", "chart"};
  args.insert(args.end(), row.args.begin(), row.args.end());
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  EXPECT_EQ(cli::RunCommandLine(static_cast<int>(argv.size()), argv.data()), row.status);
  if (row.starts.empty()) return;
  const std::string out = row.out.empty() ? row.args.back() : row.out;
  EXPECT_EQ(ReadFile(out).substr(0, row.starts.size()), row.starts);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChartInProcess, ::testing::ValuesIn(Rows()), RowName());

}  // namespace
}  // namespace vazivirire1::testing
