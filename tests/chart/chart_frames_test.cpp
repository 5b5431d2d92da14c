// A frame of a moving chart (dots and names from kept pictures, the lines
// through fewer points with fast antialiasing) against the chart's own
// picture: the same drawing but for small differences at edges.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "chart/cairo_handles.h"
#include "chart/chart_drawing.h"
#include "chart/frame_cache.h"
#include "chart/sky_figures.h"

namespace vazivirire1::chart {
namespace {

Surface Drawn(const SkyFigures& sky, const ChartView& view, FrameCache* frames) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, view.width(), view.height()));
  cairo_t* cr = cairo_create(surface.get());
  DrawChartBackground(cr, view);
  DrawChartFigures(cr, sky, view, "Title", frames);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

struct Difference {
  int pixels = 0;  // that differ at all
  int far = 0;     // whose largest channel difference exceeds a quarter of the range
};

Difference Compare(cairo_surface_t* a, cairo_surface_t* b) {
  Difference d;
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      int largest = 0;
      for (int c = 0; c < 3; ++c) {
        largest =
            std::max(largest, std::abs(pa[y * stride + 4 * x + c] - pb[y * stride + 4 * x + c]));
      }
      if (largest > 0) ++d.pixels;
      if (largest > 64) ++d.far;
    }
  }
  return d;
}

class ChartFrames : public ::testing::TestWithParam<const char*> {};

TEST_P(ChartFrames, AFrameIsTheChartButForItsEdges) {
  SkyRequest request;
  request.figure = VZV_SAMPLE_DIR "/DefaultConstL.txt";
  request.catalogue = VZV_SAMPLE_DIR "/vlt_xhip_hr.dat";
  request.epoch = GetParam();
  const SkyFigures sky = GatherSkyFigures(request);
  const ChartView view = ChartView::Sky(1600, 900);
  FrameCache frames;
  const Surface exact = Drawn(sky, view, nullptr);
  const Surface frame = Drawn(sky, view, &frames);
  const Surface again = Drawn(sky, view, &frames);  // from the kept pictures
  const Difference d = Compare(exact.get(), frame.get());
  const int all = 1600 * 900;
  // On the sample some 4 to 6 % of the pixels differ, nearly all by a few
  // levels along the lines' and dots' edges; 0.1 to 0.3 % by more.
  EXPECT_GT(d.pixels, 0) << "the frame is drawn otherwise";
  EXPECT_LT(d.pixels, all / 10) << d.far << " differ by more than 64";
  EXPECT_LT(d.far, all / 200) << "of " << d.pixels << " that differ";
  EXPECT_EQ(Compare(frame.get(), again.get()).pixels, 0);
}

INSTANTIATE_TEST_SUITE_P(Epochs, ChartFrames, ::testing::Values("2000", "-150000"));

}  // namespace
}  // namespace vazivirire1::chart
