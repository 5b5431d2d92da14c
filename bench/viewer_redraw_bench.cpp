// The sky viewer's redraw while it plays: each frame a new epoch, every
// figure star of the sample carried to it and the whole sky drawn at
// 1600x900 (the view's background kept, as the viewer keeps it); beside it
// the parts alone and the chart drawn whole, as chart draws it.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "catalogue/star_table.h"
#include "chart/cairo_handles.h"
#include "chart/chart_drawing.h"
#include "viewer/sky_data.h"
#include "viewer/sky_scene.h"

namespace vazivirire1::bench {
namespace {

constexpr int Width = 1600;
constexpr int Height = 900;
// One frame at 60 frames a second and 1000 years a second.
constexpr double FrameYears = 1000.0 / 60;

viewer::SkyData Sample() {
  return viewer::LoadSkyData(VZV_SAMPLE_DIR "/DefaultConstL.txt",
                             VZV_SAMPLE_DIR "/vlt_xhip_hr.dat");
}

using chart::Surface;

// Epochs from 2000 on, one frame apart, as text the way the viewer shows them.
std::string FrameEpoch(long frame) {
  return viewer::WholeYearsText(2000 + FrameYears * static_cast<double>(frame % 10000));
}

// Arg 1: a frame while playing (dots and names from kept pictures); 0: the
// still picture, pixel for pixel the chart's.
void BM_ViewerRedrawWholeSky(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  viewer::SkyScene scene(Sample());
  const Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height));
  scene.Render(image.get(), moving);
  long frame = 0;
  for (auto _ : state) {
    scene.SetEpoch(FrameEpoch(++frame));
    scene.Render(image.get(), moving);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ViewerRedrawWholeSky)
    ->ArgName("playing")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_ViewerCarryStars(benchmark::State& state) {
  const viewer::SkyData data = Sample();
  long frame = 0;
  for (auto _ : state) {
    const double t = 2000 + FrameYears * static_cast<double>(++frame % 10000) - CatalogueEpoch;
    benchmark::DoNotOptimize(chart::PlaceSkyFigures(data.sky, {}, t, std::nullopt));
  }
}
BENCHMARK(BM_ViewerCarryStars)->Unit(benchmark::kMicrosecond);

void BM_ChartDrawWholeSky(benchmark::State& state) {
  const viewer::SkyData data = Sample();
  const chart::SkyFigures sky =
      chart::PlaceSkyFigures(data.sky, {}, 2000 - CatalogueEpoch, std::nullopt);
  const chart::ChartView view = chart::ChartView::Sky(Width, Height);
  const Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height));
  for (auto _ : state) {
    cairo_t* cr = cairo_create(image.get());
    chart::DrawChart(cr, sky, view, "Constellation figures at epoch 2000");
    cairo_destroy(cr);
  }
}
BENCHMARK(BM_ChartDrawWholeSky)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vazivirire1::bench
