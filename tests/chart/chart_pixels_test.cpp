// A hand-made figure file of known stars: the dots and lines stand at the
// pixels the projection gives for the positions convert writes, the tracks
// and the faint earlier figures show with --from, and a selection draws only
// its figure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_style.h"
#include "picture.h"
#include "program.h"
#include "sky_fixture.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

using chart::ChartView;
using chart::Pixel;
using chart::SkyDirection;

// dir_ is a member, so the folder exists before SetUp writes the sky's files and lasts until the
// test has read its pictures. Each test gets its own.
class HandMadeSky : public ::testing::Test {
 protected:
  void SetUp() override { WriteHandMadeSky(); }

  // Draws the chart with args into out and decodes it.
  static Picture Chart(std::vector<std::string> args, const std::string& out) {
    // The command must come first, so a test passes only the options it is about: {"--from",
    // "1000"} becomes chart --figure figure.txt --from 1000 --out from.png.
    args.insert(args.begin(), {"chart", "--figure", "figure.txt"});
    args.insert(args.end(), {"--out", out});
    const ProgramResult run = RunProgram(args);
    // ASSERT cannot be used in a function that returns a value, so a failed run is only recorded
    // here and the callers stop at their own check of ok().
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    return Picture(out);
  }

  TempDir dir_;
};

TEST_F(HandMadeSky, SkyChartPutsDotsAndLinesWhereHammerPutsTheStars) {
  // The expected places come from convert, not from fixed numbers. The chart below is drawn
  // without --epoch, so the test relies on 2000 being the default epoch.
  const std::vector<SkySegment> segments = ConvertedSegments("2000");
  ASSERT_EQ(segments.size(), 3u);
  const Picture picture = Chart({}, "sky.png");
  ASSERT_TRUE(picture.ok());
  const ChartView view = ChartView::Sky(1600, 900);
  // The ellipse lies inside the picture.
  EXPECT_GT(view.centreX() - view.scale() * 2 * std::sqrt(2), 0);
  // At scale 1 Hammer's ellipse reaches 2√2 to each side (latitude 0, 180 degrees from the centre)
  // and √2 up and down (the poles).
  EXPECT_LT(view.centreX() + view.scale() * 2 * std::sqrt(2), 1600);
  EXPECT_GT(view.centreY() - view.scale() * std::sqrt(2), 0);
  EXPECT_LT(view.centreY() + view.scale() * std::sqrt(2), 900);

  for (const SkySegment& s : segments) {
    for (const SkyDirection end : {s.first, s.second}) {
      const Pixel p = HammerPixel(view, end);
      EXPECT_TRUE(picture.Shows(p, chart::StarColour, 2)) << p.x << ", " << p.y;
    }
    const Pixel middle = HammerPixel(view, ArcPoint(s));  // a point of the line
    EXPECT_TRUE(picture.Shows(middle, chart::FigureColour, 3)) << middle.x << ", " << middle.y;
    // Pixel y grows downwards, so this is 40 pixels below the line. Without a place that must be
    // empty, a picture filled with the line's colour would pass.
    const Pixel aside{middle.x, middle.y + 40};
    EXPECT_FALSE(picture.Shows(aside, chart::FigureColour, 3)) << aside.x << ", " << aside.y;
    // The wider tolerance makes this stricter: even a pixel only roughly like a star's colour
    // fails it.
    EXPECT_FALSE(picture.Shows(aside, chart::StarColour, 3, 60));
  }
  // HR 1 (magnitude 0.5) has a larger dot than HR 2 (no magnitude).
  const int bright = picture.Count(HammerPixel(view, segments[0].first), chart::StarColour, 9);
  // Counting within 9 pixels measures the dot's area, so three times the count means a radius
  // about 1.7 times as large.
  const int none = picture.Count(HammerPixel(view, segments[0].second), chart::StarColour, 9);
  EXPECT_GT(bright, 3 * none) << bright << " against " << none;
  // If HR 2 had no dot at all, a single bright pixel would satisfy the check above, since 1 > 3 *
  // 0.
  EXPECT_GT(none, 0);
}

TEST_F(HandMadeSky, FromDrawsTheTracksAndTheFaintEarlierFigures) {
  const std::vector<SkySegment> then = ConvertedSegments("1000");
  // 1500 lies half way between the other two epochs, which the check of the track's middle needs.
  const std::vector<SkySegment> between = ConvertedSegments("1500");
  const std::vector<SkySegment> now = ConvertedSegments("2000");
  const Picture withTracks = Chart({"--from", "1000"}, "from.png");
  // The same chart without --from is the control: what it also shows would prove nothing about
  // tracks.
  const Picture plain = Chart({}, "plain.png");
  ASSERT_TRUE(withTracks.ok());
  ASSERT_TRUE(plain.ok());
  const ChartView view = ChartView::Sky(1600, 900);

  // HR 3 moved some 27 degrees; half way in time it is half way along.
  const Pixel start = HammerPixel(view, then[1].second);
  const Pixel middle = HammerPixel(view, between[1].second);
  const Pixel end = HammerPixel(view, now[1].second);
  // With a short move the middle would fall on the star's own dots, and finding the track there
  // would mean little.
  ASSERT_GT(std::hypot(end.x - start.x, end.y - start.y), 100) << "the star hardly moved";
  EXPECT_TRUE(withTracks.Shows(middle, chart::TrackColour, 3)) << middle.x << ", " << middle.y;
  EXPECT_FALSE(plain.Shows(middle, chart::TrackColour, 3));

  // The earlier figure of HR 2-3, faint.
  const Pixel faint = HammerPixel(view, ArcPoint(then[1]));
  EXPECT_TRUE(withTracks.Shows(faint, chart::FaintFigureColour, 3, 20))
      << faint.x << ", " << faint.y;
  EXPECT_FALSE(plain.Shows(faint, chart::FaintFigureColour, 3, 20));
  EXPECT_TRUE(withTracks.Shows(HammerPixel(view, ArcPoint(now[1])), chart::FigureColour, 3));
}

TEST_F(HandMadeSky, ASelectionDrawsOnlyItsFigureOnAStereographicView) {
  const std::vector<SkySegment> segments = ConvertedSegments("2000");
  // HR 1, 2 and 3, with the shared HR 2 given once. The view is fitted to these directions, so
  // they must be the stars the program draws or the expected pixels shift.
  const std::vector<SkyDirection> aaa = {segments[0].first, segments[0].second, segments[1].second};
  const Picture only = Chart({"--constellation", "Aaa"}, "aaa.png");
  ASSERT_TRUE(only.ok());
  ASSERT_EQ(only.width(), 1000);
  const ChartView view = ChartView::Around(aaa, 1000, 1000);
  ASSERT_EQ(view.kind(), ChartView::Kind::Stereographic);
  for (const SkyDirection star : aaa) {
    const Pixel p = StereographicPixel(view, star);
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 1000);
    EXPECT_TRUE(only.Shows(p, chart::StarColour, 2)) << p.x << ", " << p.y;
  }
  for (int i : {0, 1}) {
    EXPECT_TRUE(only.Shows(StereographicPixel(view, ArcPoint(segments[i])), chart::FigureColour));
  }
  const Pixel bbbMiddle = StereographicPixel(view, ArcPoint(segments[2]));
  // A point outside the picture matches no colour, so the checks that Bbb is absent would pass
  // without testing anything.
  ASSERT_LT(bbbMiddle.x, 1000) << "Bbb would be outside the picture: the test shows nothing";
  ASSERT_GT(bbbMiddle.x, 0);
  EXPECT_FALSE(only.Shows(bbbMiddle, chart::FigureColour, 4));
  for (const SkyDirection star : {segments[2].first, segments[2].second}) {
    EXPECT_FALSE(only.Shows(StereographicPixel(view, star), chart::StarColour, 3, 60));
  }

  // Both selected (case ignored): Bbb is drawn too.
  const Picture both = Chart({"--constellation", "Aaa", "--constellation", "bbb"}, "both.png");
  std::vector<SkyDirection> all = aaa;
  all.insert(all.end(), {segments[2].first, segments[2].second});
  // Bbb's stars change the centre and scale, so the pixels worked out from the first view no
  // longer hold.
  const ChartView wider = ChartView::Around(all, 1000, 1000);
  EXPECT_TRUE(both.Shows(StereographicPixel(wider, ArcPoint(segments[2])), chart::FigureColour));
  EXPECT_TRUE(both.Shows(StereographicPixel(wider, segments[2].first), chart::StarColour, 2));
}

}  // namespace
}  // namespace vazivirire1::testing
