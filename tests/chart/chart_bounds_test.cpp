// Charts of hostile figure files: any bytes as names, a segment repeated a
// million times drawn once, too many distinct segments refused, and names
// that would fall on each other kept apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "chart/sky_figures.h"
#include "picture.h"
#include "program.h"
#include "sky_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/temp_dir.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

TEST(ChartBytes, NamesThatAreNotUtf8AreDrawn) {
  TempDir dir;
  WriteHandMadeSky();
  // One name cut inside a character at column 4, one in Latin-1.
  WriteFile("figure.txt",
            Segment("1", "2", "Ab\xC3  ") + "\n" + Segment("4", "5", "\xFF\xFEX  ") + "\n");
  for (const char* out : {"chart.png", "chart.svg"}) {
    const ProgramResult run = RunProgram({"chart", "--figure", "figure.txt", "--out", out});
    EXPECT_EQ(run.status, 0) << out << ": " << run.err;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_TRUE(Picture("chart.png").ok());
}

TEST(ChartBounds, ASegmentRepeatedIsDrawnOnce) {
  TempDir dir;
  WriteHandMadeSky();
  std::string figure;
  const std::string line = Segment("1", "2", "Aaa  ") + "\n" + Segment("2", "1", "Aaa  ") + "\n";
  for (int i = 0; i < 100000; ++i) figure += line;
  WriteFile("figure.txt", figure);
  ASSERT_EQ(RunProgram({"chart", "--figure", "figure.txt", "--out", "many.svg"}).status, 0);
  WriteFile("figure.txt", Segment("1", "2", "Aaa  ") + "\n");
  ASSERT_EQ(RunProgram({"chart", "--figure", "figure.txt", "--out", "one.svg"}).status, 0);
  EXPECT_EQ(ReadFile("many.svg"), ReadFile("one.svg"));
}

TEST(ChartBounds, MoreDistinctSegmentsThanAChartHoldsAreRefused) {
  TempDir dir;
  std::vector<StarFields> stars;
  for (int hr = 1; hr <= 210; ++hr) {
    stars.push_back({std::to_string(hr), std::to_string(hr * 1.7), std::to_string(hr % 120 - 60)});
  }
  WriteCatalogue(stars);
  std::string figure;
  std::size_t segments = 0;
  for (int a = 1; a <= 210 && segments <= chart::MaxChartSegments; ++a) {
    for (int b = a + 1; b <= 210 && segments <= chart::MaxChartSegments; ++b, ++segments) {
      figure += Segment(std::to_string(a), std::to_string(b), "Aaa  ") + "\n";
    }
  }
  WriteFile("figure.txt", figure);
  WriteFile("chart.svg", "an earlier picture");
  const ProgramResult run = RunProgram({"chart", "--figure", "figure.txt", "--out", "chart.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "constellation-lines: more than " + std::to_string(chart::MaxChartSegments) +
                         " distinct segments to draw: a chart holds at most " +
                         std::to_string(chart::MaxChartSegments) + "\n");
  EXPECT_EQ(ReadFile("chart.svg"), "an earlier picture");
}

// 50000 years ago Aps and Oct, Ara and Pav crowd round the south pole of
// the whole sky: drawn together, each name shows as whole as when its
// figure is drawn alone on the same view.
TEST(ChartNames, NamesThatWouldCollideAreKeptApart) {
  TempDir dir;
  CopySample();
  const std::string sample = ReadFile("DefaultConstL.txt");
  auto figuresOf = [&](const std::vector<std::string>& names) {
    std::string figure;
    std::size_t at = 0;
    while (at < sample.size()) {
      const std::size_t end = sample.find('\n', at);
      const std::string line = sample.substr(at, end - at);
      for (const std::string& name : names) {
        if (line.rfind(name + " ", 0) == 0) figure += line + "\n";
      }
      at = end == std::string::npos ? sample.size() : end + 1;
    }
    return figure;
  };
  auto namePixels = [&](const std::vector<std::string>& names) {
    WriteFile("figure.txt", figuresOf(names));
    EXPECT_EQ(
        RunProgram({"chart", "--epoch", "-50000", "--figure", "figure.txt", "--out", "chart.png"})
            .status,
        0);
    const Picture picture("chart.png");
    return picture.Count({800, 450}, chart::NameColour, 2000, 30);
  };
  const std::vector<std::string> crowd = {"Aps", "Oct", "Ara", "Pav"};
  int alone = 0;
  for (const std::string& name : crowd) alone += namePixels({name});
  const int together = namePixels(crowd);
  EXPECT_GT(alone, 100);
  EXPECT_GE(together, alone * 95 / 100) << "names were drawn over each other";
}

// With the south pole in view, Cen and Cru lie between the pole and the top
// of the frame: the hour lines there are named where they leave it at the
// top, not only at the bottom, far from those figures.
TEST(ChartGrid, WithAPoleInViewHoursAreNamedAtEveryEdge) {
  TempDir dir;
  CopySample();
  ASSERT_EQ(RunProgram({"chart", "--constellation", "Cen,Cru,Oct", "--out", "chart.png"}).status,
            0);
  const Picture picture("chart.png");
  ASSERT_TRUE(picture.ok());
  const int top = static_cast<int>(chart::TopMargin(1000, 1000));
  const int side = static_cast<int>(chart::SideMargin(1000, 1000));
  int labelPixels = 0;
  for (int x = side + 40; x < 1000 - side - 40; ++x) {
    for (int y = top + 2; y < top + 18; ++y) {
      if (picture.Count({x * 1.0, y * 1.0}, chart::GridLabelColour, 0.5, 20) > 0) ++labelPixels;
    }
  }
  EXPECT_GT(labelPixels, 20) << "no hour named along the top edge";
}

}  // namespace
}  // namespace vazivirire1::testing
