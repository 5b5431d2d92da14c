/*
 * Builds the linear map from a projection's plane to picture pixels and puts sky directions
 * through it. Each factory sets the centre direction, reach, scale and pixel centre; ToPlane
 * projects a direction and ToPixel then scales it. Around calls ToPlane on its own half-built
 * view, so the centre direction and reach must be set before the points are measured. Plane x and
 * y are both subtracted, since east is drawn to the left and pixel y grows downward.
 */
#include "chart/chart_view.h"

#include <algorithm>
#include <cmath>

#include "astrometry/constants.h"

namespace vazivirire1::chart {

namespace {

double Lambda(SkyDirection d) { return d.hours * RadiansPerHourDouble; }
double Phi(SkyDirection d) { return d.degrees * RadiansPerDegreeDouble; }

}  // namespace

double SideMargin(int width, int height) { return 0.03 * std::min(width, height) + 8; }
double TopMargin(int width, int height) { return 0.06 * std::min(width, height) + 16; }

ChartView ChartView::Sky(int width, int height) {
  ChartView view;
  view.kind_ = Kind::Sky;
  view.width_ = width;
  view.height_ = height;
  view.lambda0_ = PiDouble;  // 12 h
  const double side = SideMargin(width, height);
  const double top = TopMargin(width, height);
  const double roomX = width - 2 * side;
  const double roomY = height - top - side;
  // The divisors are the ellipse's full width and height on the plane. For 900 by 900 pixels the
  // margins are 35 and 70, the room is 830 by 795, and the width decides: 830 / 5.657 gives a
  // scale of about 146.7. The floor keeps the scale positive when the margins leave no room.
  view.scale_ =
      std::max(1e-3, std::min(roomX / (4 * std::sqrt(2.0)), roomY / (2 * std::sqrt(2.0))));
  view.centreX_ = width / 2.0;
  view.centreY_ = top + roomY / 2;
  return view;
}

ChartView ChartView::Around(const std::vector<SkyDirection>& points, int width, int height) {
  ChartView view;
  view.kind_ = Kind::Stereographic;
  view.width_ = width;
  view.height_ = height;

  // The mean direction of the points.
  double x = 0, y = 0, z = 0;
  // Unit vectors are summed because hours wrap: 23 h and 1 h on the equator give 0 h here, where a
  // plain average would give 12 h.
  for (const SkyDirection& p : points) {
    x += std::cos(Phi(p)) * std::cos(Lambda(p));
    y += std::cos(Phi(p)) * std::sin(Lambda(p));
    z += std::sin(Phi(p));
  }
  const double r = std::sqrt(x * x + y * y + z * z);
  // With no points, or points that cancel out, there is no mean direction and the centre stays at
  // 0 h, 0 degrees.
  if (r > 1e-9) {
    view.lambda0_ = std::atan2(y, x);
    view.phi0_ = std::asin(std::clamp(z / r, -1.0, 1.0));
  }
  view.reach_ = 0.9 * PiDouble;  // the plane grows without bound toward the antipode

  // The plane box of the points, at least 10 degrees across.
  const double least = 2 * std::tan(5 * RadiansPerDegreeDouble / 2);
  // Starting from a box of some size keeps the divisions below from dividing by zero for a single
  // point or none.
  double minX = -least, maxX = least, minY = -least, maxY = least;
  for (const SkyDirection& p : points) {
    PlanePoint q;
    if (!view.ToPlane(p, q)) continue;
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  // The points keep some room from the frame on every side.
  const double inner = 0.05 * std::min(width, height);
  const double side = SideMargin(width, height) + inner;
  const double top = TopMargin(width, height) + inner;
  const double roomX = width - 2 * side;
  const double roomY = height - top - side;
  view.scale_ = std::max(1e-3, std::min(roomX / (maxX - minX), roomY / (maxY - minY)));
  // Plane x grows to the east, which is drawn to the left.
  view.centreX_ = width / 2.0 + view.scale_ * (maxX + minX) / 2;
  // The middle of the box, not the centre direction, goes to the middle of the room. At scale 1000
  // a box from -0.1 to 0.3 shifts the centre by 100 pixels.
  view.centreY_ = top + roomY / 2 + view.scale_ * (maxY + minY) / 2;
  return view;
}

ChartView ChartView::Hemisphere(SkyDirection zenith, int width, int height) {
  ChartView view;
  view.kind_ = Kind::Stereographic;
  view.horizon_ = true;
  view.width_ = width;
  view.height_ = height;
  view.lambda0_ = Lambda(zenith);
  view.phi0_ = Phi(zenith);
  // A little beyond the horizon, so that lines reach the frame, which clips
  // them.
  view.reach_ = 91 * RadiansPerDegreeDouble;
  const double side = SideMargin(width, height);
  const double top = TopMargin(width, height);
  const double radius = std::max(1.0, std::min(width - 2 * side, height - top - side) / 2);
  view.scale_ = radius / 2;  // the horizon lies at 2 * tan(45 degrees) on the plane
  view.centreX_ = width / 2.0;
  view.centreY_ = top + (height - top - side) / 2;
  return view;
}

// The shift is magnified too: with the middle and centre at x = 450, dx = 10 and zoom = 2 give
// 470. The projection's centre and reach stay as they were.
ChartView ChartView::Moved(double dx, double dy, double zoom) const {
  ChartView view = *this;
  const double side = SideMargin(width_, height_);
  const double top = TopMargin(width_, height_);
  const double middleX = width_ / 2.0;
  const double middleY = (top + height_ - side) / 2;
  view.centreX_ = middleX + (centreX_ + dx - middleX) * zoom;
  view.centreY_ = middleY + (centreY_ + dy - middleY) * zoom;
  view.scale_ = scale_ * zoom;
  return view;
}

bool ChartView::ToPlane(SkyDirection direction, PlanePoint& point) const {
  const double lambda = Lambda(direction);
  const double phi = Phi(direction);
  if (kind_ == Kind::Sky) {
    point = Hammer(WrapLongitude(lambda - lambda0_), phi);
    return true;
  }
  // The limit also keeps directions near the antipode out of the projection; point is left
  // untouched then.
  if (AngularDistance(lambda, phi, lambda0_, phi0_) > reach_) return false;
  point = Stereographic(lambda, phi, lambda0_, phi0_);
  return true;
}

bool ChartView::ToPixel(SkyDirection direction, Pixel& pixel) const {
  PlanePoint point;
  if (!ToPlane(direction, point)) return false;
  pixel = {centreX_ - scale_ * point.x, centreY_ - scale_ * point.y};
  return true;
}

}  // namespace vazivirire1::chart
