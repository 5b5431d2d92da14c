/*
 * Holds the figures placed for one epoch, selection, span of tracks and sky of date, and draws
 * them to a surface or a picture file. The setters copy request_, change one field and hand the
 * copy to Place, which computes everything before it replaces request_, t_, tFrom_, sky_ and
 * marks_ together. ViewAt then turns that state and the movement by hand into a view for a given
 * size. Render keeps the view and its background, and StarAt answers from the kept view, so it
 * finds nothing until a picture has been rendered.
 */
#include "viewer/sky_scene.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "chart/chart_drawing.h"
#include "chart/chart_style.h"
#include "chart/chart_title.h"
#include "conversion/defaults.h"
#include "conversion/epoch.h"

namespace vazivirire1::viewer {

namespace {

bool SameView(const chart::ChartView& a, const chart::ChartView& b) {
  return a.kind() == b.kind() && a.width() == b.width() && a.height() == b.height() &&
         a.centreX() == b.centreX() && a.centreY() == b.centreY() && a.scale() == b.scale() &&
         a.centreLambda() == b.centreLambda() && a.centrePhi() == b.centrePhi();
}

}  // namespace

SkyScene::SkyScene(SkyData data) : data_(std::move(data)) {
  chart::SkyRequest request;
  request.epoch = DefaultEpoch;
  Place(std::move(request), ElapsedYears(DefaultEpoch), std::nullopt);
}

void SkyScene::SetEpoch(const std::string& epochText) {
  const double t = ElapsedYears(epochText);
  chart::SkyRequest request = request_;
  request.epoch = epochText;
  Place(std::move(request), t, tFrom_);
}

void SkyScene::SetTracksFrom(std::optional<std::string> fromText) {
  std::optional<double> tFrom;
  if (fromText) tFrom = ElapsedYears(*fromText);
  chart::SkyRequest request = request_;
  request.from = std::move(fromText);
  Place(std::move(request), t_, tFrom);
}

void SkyScene::SetSelection(std::vector<std::string> selection) {
  const std::vector<std::string> unknown = UnknownFigures(data_, selection);
  if (!unknown.empty()) {
    std::string names = unknown.front();
    for (std::size_t i = 1; i < unknown.size(); ++i) names += ", " + unknown[i];
    throw std::runtime_error("no figure of " + names + " in the figure file");
  }
  chart::SkyRequest request = request_;
  request.selection = std::move(selection);
  Place(std::move(request), t_, tFrom_);
  // Only after Place has succeeded, so a refused selection keeps the movement by hand too.
  Fit();
}

void SkyScene::Move(double dx, double dy) {
  // Divided by the zoom, a drag is kept in unmagnified pixels: at zoom 4, 8 pixels of pointer
  // travel add 2.
  moveX_ += dx / zoom_;
  moveY_ += dy / zoom_;
}

// At zoom 50 a factor of 2 stops at 64, and halving then gives 32, not 50.
void SkyScene::Zoom(double factor) { zoom_ = std::clamp(zoom_ * factor, 1.0 / 64, 64.0); }

void SkyScene::Fit() {
  moveX_ = 0;
  moveY_ = 0;
  zoom_ = 1;
}

void SkyScene::SetSkyOfDate(const chart::SkyOfDate& date) {
  chart::SkyRequest request = request_;
  request.date = date;
  Place(std::move(request), t_, tFrom_);
  background_.reset();  // the shading of the sky that never rises is part of it
}

void SkyScene::Place(chart::SkyRequest request, double t, std::optional<double> tFrom) {
  // The frame of date is not drawn where its model gives nonsense.
  if (request.date.Drawn()) {
    std::string failure = EpochOfDateFailure(request.epoch);
    if (failure.empty() && request.from) failure = EpochOfDateFailure(*request.from);
    if (!failure.empty()) throw std::runtime_error(failure);
  }
  const double epoch = EpochYears(request.epoch);
  chart::SkyFigures sky =
      chart::PlaceSkyFigures(data_.sky, request.selection, t, tFrom,
                             request.date.ofDate ? std::optional<double>(epoch) : std::nullopt);
  std::optional<chart::DateMarks> marks;
  if (request.date.Drawn()) {
    // Without tracks the first epoch is the epoch itself.
    marks = chart::MarksOfDate(request.date, epoch,
                               request.from ? EpochYears(*request.from) : epoch, epoch);
  }
  // No member changes before this point: the range check, the placing and the marks work on
  // locals, so a throw from them leaves the scene whole.
  request_ = std::move(request);
  t_ = t;
  tFrom_ = tFrom;
  sky_ = std::move(sky);
  marks_ = std::move(marks);
}

std::string SkyScene::Title() const {
  return chart::ChartTitle(request_) + chart::DateTitleSuffix(request_.date);
}

chart::ChartView SkyScene::ViewAt(int width, int height) const {
  // The hemisphere is fixed by observer and size alone; movement, zoom and selection do not alter
  // this view.
  if (request_.date.siderealTime && request_.date.latitude) {
    return chart::ChartView::Hemisphere({*request_.date.siderealTime, *request_.date.latitude},
                                        width, height);
  }
  if (request_.selection.empty()) {
    const chart::ChartView sky = chart::ChartView::Sky(width, height);
    // Unmoved, exactly the chart's view.
    if (moveX_ == 0 && moveY_ == 0 && zoom_ == 1) return sky;
    return sky.Moved(moveX_, moveY_, zoom_);
  }
  return chart::FiguresView(sky_, width, height).Moved(moveX_, moveY_, zoom_);
}

void SkyScene::Render(cairo_surface_t* image, bool moving) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const chart::ChartView view = ViewAt(width, height);
  // Besides a changed view, a missing background forces a new one, which is how SetSkyOfDate gets
  // its shading redrawn while the view stays the same.
  if (!lastView_ || !SameView(*lastView_, view) || !background_) {
    background_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    chart::DrawChartBackground(chart::Context(cairo_create(background_.get())).get(), view,
                               marks_ ? &*marks_ : nullptr);
    cairo_surface_flush(background_.get());
    lastView_ = view;
  }
  const chart::Context cr(cairo_create(image));
  cairo_set_source_surface(cr.get(), background_.get(), 0, 0);
  // SOURCE replaces whatever the image held from the frame before; OVER must be back before the
  // figures are drawn on top.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
  chart::DrawChartFigures(cr.get(), sky_, view, Title(), moving ? &frames_ : nullptr,
                          marks_ ? &*marks_ : nullptr);
  cairo_surface_flush(image);
}

void SkyScene::Write(const std::string& name, chart::PictureFormat format, int width, int height) {
  const chart::ChartView view = ViewAt(width, height);
  chart::WritePicture(name, format, width, height, [&](cairo_t* cr) {
    chart::DrawChart(cr, sky_, view, Title(), marks_ ? &*marks_ : nullptr);
  });
}

std::optional<chart::ChartStar> SkyScene::StarAt(double x, double y) const {
  if (!lastView_) return std::nullopt;
  const chart::ChartView& view = *lastView_;
  const double s = chart::SizeFactor(view.width(), view.height());
  std::optional<chart::ChartStar> nearest;
  double best = 0;
  for (const chart::ChartStar& star : sky_.stars) {
    chart::Pixel p;
    if (!view.ToPixel(star.at, p)) continue;
    const double distance = std::hypot(p.x - x, p.y - y);
    // The reach grows with the dot: a radius of 3 at a size factor of 1 is hit up to 7 pixels
    // away.
    if (distance > s * chart::DotRadius(star.magnitude) + 4) continue;
    // On equal distances the star listed first stays.
    if (!nearest || distance < best) {
      nearest = star;
      best = distance;
    }
  }
  return nearest;
}

std::string WholeYearsText(double epoch) {
  // The longest finite double has 309 digits and a sign, which 400 characters hold.
  char text[400];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, std::nearbyint(epoch), std::chars_format::fixed, 0);
  std::string result(text, end.ptr);
  // Rounding -0.4 gives negative zero, written as "-0"; halves go to the even year by default, so
  // 2.5 gives 2.
  return result == "-0" ? "0" : result;
}

}  // namespace vazivirire1::viewer
