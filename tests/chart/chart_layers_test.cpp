// The chart in two layers, as a window redraws it: the background kept in a
// picture of its own, the figures drawn over a copy of it, must give the
// pixels of the chart drawn at once.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/cairo_handles.h"
#include "chart/chart_drawing.h"
#include "chart/sky_figures.h"

namespace vazivirire1::chart {
namespace {

struct LayerCase {
  std::string name;
  std::vector<std::string> selection;
  std::optional<std::string> from;
  int width;
  int height;
  double dx = 0;  // a view moved and magnified, as by dragging and zooming
  double zoom = 1;
  friend void PrintTo(const LayerCase& row, std::ostream* out) { *out << row.name; }
};

using chart::Surface;

Surface Blank(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
}

template <class Draw>
void Paint(cairo_surface_t* surface, Draw draw) {
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

// The number of pixels that differ.
int Differing(cairo_surface_t* a, cairo_surface_t* b) {
  const int width = cairo_image_surface_get_width(a);
  const int height = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // RGB24 keeps its top byte undefined.
      if (std::memcmp(pa + y * stride + 4 * x, pb + y * stride + 4 * x, 3) != 0) ++differing;
    }
  }
  return differing;
}

class ChartLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(ChartLayers, BackgroundAndFiguresGiveTheWholeChart) {
  const LayerCase& c = GetParam();
  SkyRequest request;
  request.figure = VZV_SAMPLE_DIR "/DefaultConstL.txt";
  request.catalogue = VZV_SAMPLE_DIR "/vlt_xhip_hr.dat";
  request.epoch = "-50000";
  request.from = c.from;
  request.selection = c.selection;
  const SkyFigures sky = GatherSkyFigures(request);
  const ChartView fitted =
      c.selection.empty() ? ChartView::Sky(c.width, c.height) : FiguresView(sky, c.width, c.height);
  const ChartView view = fitted.Moved(c.dx, 0, c.zoom);

  const Surface whole = Blank(c.width, c.height);
  Paint(whole.get(), [&](cairo_t* cr) { DrawChart(cr, sky, view, "Title"); });
  const Surface background = Blank(c.width, c.height);
  Paint(background.get(), [&](cairo_t* cr) { DrawChartBackground(cr, view); });
  const Surface layered = Blank(c.width, c.height);
  Paint(layered.get(), [&](cairo_t* cr) {
    cairo_set_source_surface(cr, background.get(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    DrawChartFigures(cr, sky, view, "Title");
  });
  EXPECT_EQ(Differing(whole.get(), layered.get()), 0);
  // The figures were drawn at all: the background alone differs.
  EXPECT_GT(Differing(whole.get(), background.get()), 1000);
}

const LayerCase LayerCases[] = {
    {"WholeSky", {}, std::nullopt, 1600, 900},
    {"WholeSkyWithTracks", {}, std::string("2000"), 800, 450},
    {"OrionAndUrsaMajor", {"Ori", "UMa"}, std::nullopt, 1000, 1000},
    {"OrionMovedAndMagnified", {"Ori"}, std::string("-100000"), 640, 480, 120, 1.7},
};

INSTANTIATE_TEST_SUITE_P(Sample, ChartLayers, ::testing::ValuesIn(LayerCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace vazivirire1::chart
