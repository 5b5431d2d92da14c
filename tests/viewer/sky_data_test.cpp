// What the viewer reads once: what could not be used becomes a problem (each
// missing star once, a line at fault by its line, and reading goes on after
// it), the files that do not read as well; the rest is drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/sky_figures.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/temp_dir.h"
#include "viewer/sky_data.h"

namespace vazivirire1::testing {
namespace {

void WriteStars() {
  WriteCatalogue({{"1", "82.5", "-12.25", "100", "-50", "10", "20", "25336", "1.50"},
                  {"2", "83.5", "-11.25", "0", "0", "5", "0", "25930"},
                  {"3", "84.5", "-10.25", "0", "0", "5", "0", "26311", "3.25"}});
}

TEST(SkyData, ProblemsInFileOrderAndTheRestKept) {
  TempDir dir;
  WriteStars();
  WriteFile("figure.txt", "; figures\n" + Segment("1", "2") + "\n" + Segment("9", "2", "Cas  ") +
                              "\n" + Segment("2", "9", "Cas  ") + "\n" + Segment("1", "1y") + "\n" +
                              Segment("2", "3", "uma  ") + "\n" + Segment("3", "8") + "\n");
  const viewer::SkyData data = viewer::LoadSkyData("figure.txt", "vlt_xhip_hr.dat");
  EXPECT_EQ(data.problems,
            (std::vector<std::string>{"HR9 not in Hipparcos, ignoring this point.",
                                      "figure.txt, line 5: \"1y\" is an invalid integer",
                                      "HR8 not in Hipparcos, ignoring this point."}));
  // A figure whose segments all lack a star is none the viewer can show.
  EXPECT_EQ(viewer::UnknownFigures(data, {"ORI", "cas", "UMa", "Lyr"}),
            (std::vector<std::string>{"cas", "Lyr"}));
  const chart::SkyFigures sky = chart::PlaceSkyFigures(data.sky, {}, 8.5, std::nullopt);
  ASSERT_EQ(sky.figures.size(), 2u);
  EXPECT_EQ(sky.figures[1].abbreviation, "uma") << "the line after the one at fault is read";
  ASSERT_EQ(sky.stars.size(), 3u);
  EXPECT_EQ(sky.stars[2].magnitude, 3.25);
}

TEST(SkyData, ByHipNumber) {
  TempDir dir;
  WriteStars();
  WriteFile("figure.fab", "Ori 2 25336 25930 25930 7\nUMa 1 25930 2x\nCMa 1 26311 25336\n");
  const viewer::SkyData data =
      viewer::LoadSkyData("figure.fab", "vlt_xhip_hr.dat", FigureForm::Hip);
  EXPECT_EQ(data.problems,
            (std::vector<std::string>{"HIP 7 not in the catalogue, ignoring this segment.",
                                      "figure.fab, line 2: \"2x\" is an invalid integer"}));
  const chart::SkyFigures sky = chart::PlaceSkyFigures(data.sky, {"cma"}, 8.5, std::nullopt);
  ASSERT_EQ(sky.figures.size(), 1u);
  ASSERT_EQ(sky.stars.size(), 2u);
  EXPECT_EQ(sky.stars[0].hr, 3);
  EXPECT_EQ(sky.stars[1].magnitude, 1.5);
}

TEST(SkyData, FilesThatDoNotRead) {
  TempDir dir;
  WriteStars();
  WriteFile("figure.txt", Segment("1", "2") + "\n");
  EXPECT_EQ(viewer::LoadSkyData("none.txt", "vlt_xhip_hr.dat").problems,
            std::vector<std::string>{"none.txt: File not found"});
  const viewer::SkyData noCatalogue = viewer::LoadSkyData("figure.txt", "none.dat");
  EXPECT_EQ(noCatalogue.problems, std::vector<std::string>{"none.dat: File not found"});
  EXPECT_TRUE(chart::PlaceSkyFigures(noCatalogue.sky, {}, 0, std::nullopt).figures.empty());
}

}  // namespace
}  // namespace vazivirire1::testing
