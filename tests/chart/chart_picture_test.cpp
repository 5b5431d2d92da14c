// The pictures themselves: a PNG that decodes at the asked size, and an SVG
// that is well-formed XML of that size, for the sample sky.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "picture.h"
#include "program.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

// Runs the program's chart command on the sample sky and examines the file it writes. The PNG half
// is table-driven: a row's arguments are appended to a fixed command line, and the decoded picture
// must have the row's width and height, a light corner and some figure colour. The SVG half hands
// the file to a Python XML parser through the shell, then compares its text with a second run
// under another locale.
struct SizeRow {
  std::string name;
  std::vector<std::string> args;
  int width;
  int height;
  // GoogleTest finds this friend by argument-dependent lookup, so a failing row is reported by its
  // name.
  friend void PrintTo(const SizeRow& row, std::ostream* out) { *out << row.name; }
};

class PngSize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(PngSize, DecodesAtTheAskedSize) {
  const SizeRow& row = GetParam();
  TempDir dir;
  CopySample();
  std::vector<std::string> args = {"chart", "--out", "chart.png"};
  args.insert(args.end(), row.args.begin(), row.args.end());
  const ProgramResult run = RunProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Picture picture("chart.png");
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), row.width);
  EXPECT_EQ(picture.height(), row.height);
  // Only the red channel of the top left pixel is compared.
  EXPECT_EQ(picture.At(0, 0).r, chart::BackgroundColour.r) << "a light background";
  EXPECT_TRUE(
      picture.Shows({row.width / 2.0, row.height / 2.0}, chart::FigureColour, row.width / 2.0))
      << "no figure drawn";
}

// Rows without --size pin the defaults: 1600 x 900 for the whole sky, 1000 x 1000 once a
// constellation is chosen. The 300X500 row also covers a capital X, and its unequal sides would
// expose swapped width and height.
INSTANTIATE_TEST_SUITE_P(
    Rows, PngSize,
    ::testing::Values(
        SizeRow{"sky by default", {}, 1600, 900},
        SizeRow{"sky at a given size", {"--size", "640x360"}, 640, 360},
        SizeRow{"constellation by default", {"--constellation", "Ori"}, 1000, 1000},
        SizeRow{"constellations at a given size",
                {"--constellation", "Ori", "--constellation", "UMa", "--size", "300X500"},
                300,
                500},
        SizeRow{"tracks at a small size", {"--from", "-50000", "--size", "200x120"}, 200, 120}),
    RowName());

TEST(Svg, IsWellFormedXmlOfTheAskedSize) {
  TempDir dir;
  CopySample();
  const ProgramResult run =
      RunProgram({"chart", "--from", "1000", "--size", "800x450", "--out", "chart.SVG"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Single quotes keep the shell from touching the script, so its strings use double quotes. A
  // parse error raises and also ends Python with a nonzero status, as a wrong size does with 3.
  const std::string check =
      std::string(VZV_PYTHON) +
      " -c 'import sys, xml.dom.minidom as m; svg = m.parse(\"chart.SVG\").documentElement; "
      "sys.exit(0 if svg.tagName == \"svg\" and svg.getAttribute(\"width\") == \"800px\" and "
      "svg.getAttribute(\"height\") == \"450px\" else 3)'";
  EXPECT_EQ(std::system(check.c_str()), 0) << "not well-formed, or not 800 x 450";
  EXPECT_GT(ReadFile("chart.SVG").size(), 10000u);
  // Numbers in the SVG are written with "." under a decimal-comma locale too.
  const ProgramResult comma =
      RunProgram({"chart", "--from", "1000", "--size", "800x450", "--out", "comma.svg"},
                 {{"LC_ALL", "de_DE.UTF-8"}});
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_EQ(ReadFile("comma.svg"), ReadFile("chart.SVG"));
  // A file that is no XML fails the same check, so it can fail.
  WriteFile("chart.SVG", "<svg><g></svg>");
  // The check has the name chart.SVG built in, so the broken text replaces that file, which must
  // come after the locale comparison has read it.
  EXPECT_NE(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace vazivirire1::testing
