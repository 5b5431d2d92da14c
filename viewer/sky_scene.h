#pragma once
// What the sky viewer shows, apart from its controls: the figures at the
// epoch on the whole sky or around chosen constellations, moved and
// magnified by hand, and the picture of it. Drawn with the chart's own code;
// the view's background is kept between pictures while the view stays.

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/cairo_handles.h"
#include "chart/chart_file.h"
#include "chart/chart_view.h"
#include "chart/frame_cache.h"
#include "chart/sky_figures.h"
#include "chart/sky_of_date.h"
#include "viewer/sky_data.h"

namespace vazivirire1::viewer {

class SkyScene {
 public:
  explicit SkyScene(SkyData data);

  // Each setter throws the user-facing failure (an epoch that does not read,
  // an overflow, one beyond the frame of date's range while the sky of date
  // is drawn) and then leaves the scene as it was.
  void SetEpoch(const std::string& epochText);
  // Tracks from that epoch to the epoch; none when empty.
  void SetTracksFrom(std::optional<std::string> fromText);
  // The constellation view around these figures, or the whole sky when empty.
  // Throws naming the abbreviations no segment carries.
  void SetSelection(std::vector<std::string> selection);

  // The sky of date: the frame, the observer (with a sidereal time, the
  // hemisphere view) and the marks drawn.
  void SetSkyOfDate(const chart::SkyOfDate& date);
  const chart::SkyOfDate& SkyOfDate() const { return request_.date; }

  // By hand: moved by pixels and magnified about the middle; Fit goes back
  // to the whole sky or the view around the figures.
  void Move(double dx, double dy);
  void Zoom(double factor);
  void Fit();

  const std::string& EpochText() const { return request_.epoch; }
  // The epoch in years.
  double Epoch() const { return t_ + CatalogueEpoch; }
  const std::vector<std::string>& Selection() const { return request_.selection; }
  const SkyData& Data() const { return data_; }

  // The chart at the surface's size, drawn into an RGB24 image surface:
  // the chart's own picture, or when moving (one of many frames in a row)
  // with the dots and names from pictures kept between frames.
  void Render(cairo_surface_t* image, bool moving = false);
  // The same picture written as a chart is written.
  void Write(const std::string& name, chart::PictureFormat format, int width, int height);

  // The star drawn nearest to the pixel, within its dot and a few pixels
  // around, in the last picture rendered.
  std::optional<chart::ChartStar> StarAt(double x, double y) const;

 private:
  // The figures that request asks for at t (years from the catalogue
  // epoch), with tracks from tFrom, kept with the three; when placing them
  // throws, the scene stays as it was.
  void Place(chart::SkyRequest request, double t, std::optional<double> tFrom);
  chart::ChartView ViewAt(int width, int height) const;
  std::string Title() const;

  SkyData data_;
  chart::SkyRequest request_;
  double t_ = 0;
  std::optional<double> tFrom_;
  chart::SkyFigures sky_;
  std::optional<chart::DateMarks> marks_;  // when the sky of date is drawn
  double moveX_ = 0;                       // by hand, in pixels and as a factor
  double moveY_ = 0;
  double zoom_ = 1;

  // The last picture's view, and its background.
  std::optional<chart::ChartView> lastView_;
  chart::Surface background_;
  chart::FrameCache frames_;
};

// The text of an epoch shown while the viewer plays or steps: whole years.
std::string WholeYearsText(double epoch);

}  // namespace vazivirire1::viewer
