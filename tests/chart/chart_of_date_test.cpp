// Charts of date read back pixel by pixel where it matters: the stars stand
// where ERFA's precession (through pyerfa, never the program's own code)
// puts them, a star that never rises at the latitude lies in the shaded
// part and one that rises does not, the pole of date is marked, and the
// hemisphere shows what is above the horizon only.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "picture.h"
#include "program.h"
#include "sky_fixture.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

using chart::ChartView;
using chart::Pixel;
using chart::SkyDirection;

// What a pyerfa program prints, as numbers.
std::vector<double> PyErfa(const std::string& program) {
  const std::string command = std::string(VZV_PYTHON) + " -c '" + program + "'";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << program;
  std::istringstream numbers(out);
  std::vector<double> values;
  for (double v = 0; numbers >> v;) values.push_back(v);
  return values;
}

// A direction on the catalogue's axes turned onto those of date by eraLtpb.
SkyDirection OfDate(SkyDirection d, const std::string& epoch) {
  const std::vector<double> v = PyErfa(
      "import erfa, math; p = erfa.rxp(erfa.ltpb(" + epoch + "), erfa.s2c(" +
      std::to_string(d.hours) + " * math.pi / 12, " + std::to_string(d.degrees) +
      " * math.pi / 180)); r, de = erfa.c2s(p); print(erfa.anp(r) * 12 / math.pi, de * 180 / "
      "math.pi)");
  EXPECT_EQ(v.size(), 2u);
  return v.size() == 2 ? SkyDirection{v[0], v[1]} : SkyDirection{0, 0};
}

// The pole of date by eraLtpequ.
SkyDirection PoleOf(const std::string& epoch) {
  const std::vector<double> v = PyErfa("import erfa, math; r, de = erfa.c2s(erfa.ltpequ(" + epoch +
                                       ")); print(erfa.anp(r) * 12 / math.pi, de * 180 / math.pi)");
  EXPECT_EQ(v.size(), 2u);
  return v.size() == 2 ? SkyDirection{v[0], v[1]} : SkyDirection{0, 0};
}

class ChartOfDate : public ::testing::Test {
 protected:
  // Two still stars: HR 1 deep in the south (where Canopus is), HR 2 near
  // the equator (where Sirius is), one segment between them.
  void SetUp() override {
    WriteCatalogue({{"1", "95.99", "-52.7", "0", "0", "0", "0", "", "-0.7"},
                    {"2", "101.29", "-16.7", "0", "0", "0", "0", "", "-1.5"}});
    WriteFile("figure.txt", Segment("1", "2", "Aaa  ") + "\n");
    const std::vector<SkySegment> segments = ConvertedSegments(Epoch);
    EXPECT_EQ(segments.size(), 1u);
    south_ = segments.at(0).first;
    equator_ = segments.at(0).second;
  }

  static Picture Chart(std::vector<std::string> args, const std::string& out) {
    args.insert(args.begin(), {"chart", "--figure", "figure.txt", "--epoch", Epoch});
    args.insert(args.end(), {"--out", out});
    const ProgramResult run = RunProgram(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return Picture(out);
  }

  static constexpr const char* Epoch = "-2800";
  TempDir dir_;
  SkyDirection south_{};    // on the catalogue's axes
  SkyDirection equator_{};  // on the catalogue's axes
};

TEST_F(ChartOfDate, StarsOfDateAndTheSkyThatNeverRises) {
  const SkyDirection south = OfDate(south_, Epoch);
  const SkyDirection equator = OfDate(equator_, Epoch);
  // At 40 degrees north what lies south of -50 never rises.
  ASSERT_LT(south.degrees, -51);
  ASSERT_GT(equator.degrees, -45);
  const Picture picture = Chart({"--latitude", "40"}, "date.png");
  ASSERT_TRUE(picture.ok());
  const ChartView view = ChartView::Sky(1600, 900);
  for (const SkyDirection d : {south, equator}) {
    const Pixel p = HammerPixel(view, d);
    EXPECT_TRUE(picture.Shows(p, chart::StarColour, 2)) << p.x << ", " << p.y;
  }
  // Beside the stars, away from the line between them: shaded beside the
  // one that never rises, not beside the other.
  const Pixel p = HammerPixel(view, south);
  const Pixel q = HammerPixel(view, equator);
  EXPECT_GE(picture.Count({p.x - 14, p.y + 10}, chart::NeverRisesColour, 2, 6), 8);
  EXPECT_GE(picture.Count({q.x - 14, q.y + 10}, chart::BackgroundColour, 2, 6), 8);
  // The catalogue's axes put the stars elsewhere: the rotation of 4800
  // years moved them by some degrees.
  const Pixel before = HammerPixel(view, south_);
  EXPECT_GT(std::hypot(before.x - p.x, before.y - p.y), 20);
  // The pole of date is the top of the ellipse, and marked.
  EXPECT_TRUE(picture.Shows(HammerPixel(view, {0, 90}), chart::PoleColour, 2));
  EXPECT_TRUE(picture.Shows(HammerPixel(view, {0, -90}), chart::PoleColour, 2));
}

TEST_F(ChartOfDate, OnTheCatalogueAxesThePoleOfDateIsMarkedWhereErfaPutsIt) {
  const Picture picture =
      Chart({"--from", "2000", "--pole-track", "--size", "1600x900"}, "catalogue.png");
  ASSERT_TRUE(picture.ok());
  const ChartView view = ChartView::Sky(1600, 900);
  const SkyDirection pole = PoleOf(Epoch);
  ASSERT_LT(pole.degrees, 70);  // far from the catalogue's pole
  EXPECT_TRUE(picture.Shows(HammerPixel(view, pole), chart::PoleColour, 2));
  // Along the path, the pole of 0 (between the two epochs).
  EXPECT_TRUE(picture.Shows(HammerPixel(view, PoleOf("0")), chart::PoleColour, 3));
  // The stars stay on the catalogue's axes.
  EXPECT_TRUE(picture.Shows(HammerPixel(view, south_), chart::StarColour, 2));
  // --frame catalogue is the chart of no option, byte for byte.
  Chart({"--frame", "catalogue"}, "named.png");
  Chart({}, "plain.png");
  EXPECT_TRUE(ReadFile("named.png") == ReadFile("plain.png"));
  // No shading without a latitude.
  const Pixel p = HammerPixel(view, south_);
  EXPECT_GE(picture.Count({p.x - 14, p.y + 10}, chart::BackgroundColour, 2, 6), 8);
}

TEST_F(ChartOfDate, HemisphereShowsWhatIsAboveTheHorizonAboutTheZenith) {
  const SkyDirection south = OfDate(south_, Epoch);
  const SkyDirection equator = OfDate(equator_, Epoch);
  // The star near the equator on the meridian: 40 - |dec| below the zenith.
  const std::string hours = std::to_string(equator.hours);
  const Picture picture = Chart({"--latitude", "40", "--sidereal-time", hours}, "hemisphere.png");
  ASSERT_TRUE(picture.ok());
  ASSERT_EQ(picture.width(), 1000);
  const ChartView view = ChartView::Hemisphere({equator.hours, 40}, 1000, 1000);
  const Pixel up = StereographicPixel(view, equator);
  EXPECT_TRUE(picture.Shows(up, chart::StarColour, 2)) << up.x << ", " << up.y;
  // On the meridian, south of the zenith: straight below the centre.
  EXPECT_NEAR(up.x, view.centreX(), 1);
  EXPECT_GT(up.y, view.centreY() + 100);
  // The star that never rises lies beyond the horizon, and is not drawn.
  const Pixel down = StereographicPixel(view, south);
  EXPECT_GT(std::hypot(down.x - view.centreX(), down.y - view.centreY()), 2 * view.scale() + 10);
  EXPECT_FALSE(picture.Shows(down, chart::StarColour, 3));
  // The title names the latitude and the hour with "." under a
  // decimal-comma locale too.
  const ProgramResult comma =
      RunProgram({"chart", "--figure", "figure.txt", "--epoch", Epoch, "--latitude", "40",
                  "--sidereal-time", hours, "--out", "comma.png"},
                 {{"LC_ALL", "de_DE.UTF-8"}});
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_TRUE(ReadFile("comma.png") == ReadFile("hemisphere.png"));
  // The horizon is drawn; the line to the star below it ends there.
  EXPECT_TRUE(
      picture.Shows({view.centreX() + 2 * view.scale(), view.centreY()}, chart::TitleColour, 2));
}

}  // namespace
}  // namespace vazivirire1::testing
