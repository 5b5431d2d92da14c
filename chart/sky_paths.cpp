/*
 * Turns sky directions into pixel paths for a chart's tracks, arcs, outline and coordinate grid,
 * and finds places for the grid's labels. Tracks, arcs and grid lines all pass through ViewPaths,
 * which splits a line where the whole-sky map's edge or a point without a pixel interrupts it, so
 * that no stroke joins the separate parts. The whole-sky grid has fixed steps, while the
 * stereographic one derives its steps from the field of view and sets labels where lines cross the
 * frame. Nothing is kept between calls.
 */
#include "chart/sky_paths.h"

#include <algorithm>
#include <cmath>

#include "astrometry/constants.h"

namespace vazivirire1::chart {

namespace {

struct Vector {
  double x;
  double y;
  double z;
};

// Hours become radians at 12 to pi: 6 h on the equator gives the y axis.
Vector UnitVector(SkyDirection d) {
  const double lambda = d.hours * PiDouble / 12;
  const double phi = d.degrees * RadiansPerDegreeDouble;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// Takes a vector of any length. One shorter than 1e-12, as when opposite directions cancel out,
// has no direction to give and yields 0 h, 0 degrees.
SkyDirection DirectionOf(Vector v) {
  const double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (r < 1e-12) return {0, 0};
  double hours = std::atan2(v.y, v.x) * 12 / PiDouble;
  // atan2 covers -12 to 12 hours, so -3 becomes 21.
  if (hours < 0) hours += 24;
  return {hours, std::asin(std::clamp(v.z / r, -1.0, 1.0)) / RadiansPerDegreeDouble};
}

// Both axes are subtracted: pixel y grows downward, and east lies to the left as on the sky seen
// from below. With the centre at 400 and a scale of 100, plane x 1 lands at 300.
Pixel PlaneToPixel(const ChartView& view, PlanePoint p) {
  return {view.centreX() - view.scale() * p.x, view.centreY() - view.scale() * p.y};
}

// The longitude of a direction from the whole-sky view's centre meridian.
double Relative(const ChartView& view, SkyDirection d) {
  return WrapLongitude(d.hours * PiDouble / 12 - view.centreLambda());
}

PixelPaths SkyPaths(const ChartView& view, const std::vector<SkyDirection>& points) {
  // Starts with one empty path so that back() is valid; without points, that empty path is the
  // result.
  PixelPaths paths(1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double lambda = Relative(view, points[i]);
    const double phi = points[i].degrees * RadiansPerDegreeDouble;
    if (i > 0) {
      const double before = Relative(view, points[i - 1]);
      // Neighbouring points must lie less than half a turn apart in longitude, since a larger jump
      // is read as a crossing of the edge.
      if (std::fabs(lambda - before) > PiDouble) {  // across the edge meridian
        const double edge = before > 0 ? PiDouble : -PiDouble;
        const double unwrapped = lambda + (before > 0 ? 2 * PiDouble : -2 * PiDouble);
        // The share of the step that lies before the edge. From 170 to -170 degrees, unwrapped is
        // 190 and f is 10 / 20, so the line meets the edge halfway between the two latitudes.
        const double f = (edge - before) / (unwrapped - before);
        const double phiBefore = points[i - 1].degrees * RadiansPerDegreeDouble;
        const double phiEdge = phiBefore + f * (phi - phiBefore);
        paths.back().push_back(PlaneToPixel(view, Hammer(edge, phiEdge)));
        // The line goes on from the opposite edge at the same latitude, so no stroke runs back
        // across the map.
        paths.push_back({PlaneToPixel(view, Hammer(-edge, phiEdge))});
      }
    }
    paths.back().push_back(PlaneToPixel(view, Hammer(lambda, phi)));
  }
  return paths;
}

PixelPaths ViewPaths(const ChartView& view, const std::vector<SkyDirection>& points) {
  if (view.kind() == ChartView::Kind::Sky) return SkyPaths(view, points);
  PixelPaths paths(1);
  for (const SkyDirection& d : points) {
    Pixel p;
    if (view.ToPixel(d, p)) {
      paths.back().push_back(p);
    } else if (!paths.back().empty()) {
      // A run of points without a pixel opens just one new path, which stays empty if no further
      // point can be placed.
      paths.emplace_back();
    }
  }
  return paths;
}

// Where a path first crosses the line coordinate == at (x when vertical),
// within [from, to] along the other axis.
bool Crossing(const PixelPaths& paths, bool vertical, double at, double from, double to,
              Pixel& found) {
  for (const std::vector<Pixel>& path : paths) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      const double a = vertical ? path[i - 1].x : path[i - 1].y;
      const double b = vertical ? path[i].x : path[i].y;
      // Skips steps wholly on one side. A step that ends on the line counts, but one parallel to
      // it does not, which also keeps the division below from a zero divisor.
      if ((a - at) * (b - at) > 0 || a == b) continue;
      const double f = (at - a) / (b - a);
      const Pixel p{path[i - 1].x + f * (path[i].x - path[i - 1].x),
                    path[i - 1].y + f * (path[i].y - path[i - 1].y)};
      const double along = vertical ? p.y : p.x;
      if (along < from || along > to) continue;
      found = p;
      return true;
    }
  }
  return false;
}

GridLines SkyGrid(const ChartView& view) {
  GridLines grid;
  const double hours0 = view.centreLambda() * 12 / PiDouble;
  // 0 h is left out, as it is taken for the map's edge; it gets a label without paths at the end.
  for (int h = 2; h < 24; h += 2) {
    GridLine line;
    line.isMeridian = true;
    line.value = h;
    std::vector<SkyDirection> points;
    for (int d = -90; d <= 90; d += 2)
      points.push_back({static_cast<double>(h), static_cast<double>(d)});
    line.paths = ViewPaths(view, points);
    line.hasLabel = view.ToPixel({static_cast<double>(h), 0}, line.labelAt);
    line.labelAt.y += 4;
    line.labelAlignY = 0;
    grid.lines.push_back(std::move(line));
  }
  for (int d = -60; d <= 60; d += 30) {
    GridLine line;
    line.value = d;
    std::vector<SkyDirection> points;
    // From the left edge (12 h east of the centre) to the right edge.
    for (int i = 0; i <= 180; ++i)
      points.push_back({hours0 + 12 - i * 24.0 / 180, static_cast<double>(d)});
    line.paths = ViewPaths(view, points);
    // Longitude +pi is the left end because PlaneToPixel flips x.
    line.labelAt = PlaneToPixel(view, Hammer(PiDouble, d * RadiansPerDegreeDouble));
    line.labelAt.x -= 6;
    line.labelAlignX = 1;
    line.hasLabel = true;
    grid.lines.push_back(std::move(line));
  }
  // The right edge is 0 h.
  GridLine zero;
  zero.isMeridian = true;
  zero.value = 0;
  zero.hasLabel = true;
  zero.labelAt = PlaneToPixel(view, Hammer(-PiDouble, 0));
  zero.labelAt.x += 6;
  zero.labelAlignX = 0;
  grid.lines.push_back(std::move(zero));
  return grid;
}

// The smallest of steps not below least, or the largest.
double StepAtLeast(const std::vector<double>& steps, double least) {
  // Needs steps to be ascending and not empty: of 1, 2, 5 and 10, a least of 3.1 picks 5.
  for (double step : steps) {
    if (step >= least) return step;
  }
  return steps.back();
}

// A meridian's label where it meets an edge of the frame: the bottom, the
// top, the left or the right, the first that it meets; inside the frame.
void LabelAtEdge(GridLine& line, const Frame& frame) {
  Pixel at;
  line.hasLabel = true;
  if (Crossing(line.paths, false, frame.bottom, frame.left, frame.right, at)) {
    line.labelAt = {at.x, at.y - 4};
    line.labelAlignX = 0.5;
    line.labelAlignY = 1;
  } else if (Crossing(line.paths, false, frame.top, frame.left, frame.right, at)) {
    line.labelAt = {at.x, at.y + 4};
    line.labelAlignX = 0.5;
    line.labelAlignY = 0;
  } else if (Crossing(line.paths, true, frame.left, frame.top, frame.bottom, at)) {
    line.labelAt = {at.x + 4, at.y};
    line.labelAlignX = 0;
    line.labelAlignY = 0.5;
  } else if (Crossing(line.paths, true, frame.right, frame.top, frame.bottom, at)) {
    line.labelAt = {at.x - 4, at.y};
    line.labelAlignX = 1;
    line.labelAlignY = 0.5;
  } else {
    // labelAt keeps its former value here; the adjustments below still run on it, to no effect
    // while hasLabel is false.
    line.hasLabel = false;
  }
  // Near a corner the label turns inward, so that the frame does not cut it.
  constexpr double Corner = 30;
  // Overrides the alignment chosen above: with the frame's left at 20, a bottom crossing at x 35
  // goes from 0.5 to 0.
  if (line.labelAt.x < frame.left + Corner) line.labelAlignX = 0;
  if (line.labelAt.x > frame.right - Corner) line.labelAlignX = 1;
  if (line.labelAt.y < frame.top + Corner) line.labelAlignY = 0;
  if (line.labelAt.y > frame.bottom - Corner) line.labelAlignY = 1;
  line.labelAt.x = std::clamp(line.labelAt.x, frame.left + 2, frame.right - 2);
  line.labelAt.y = std::clamp(line.labelAt.y, frame.top + 2, frame.bottom - 2);
}

GridLines StereographicGrid(const ChartView& view) {
  GridLines grid;
  const Frame frame = DrawingFrame(view);
  const double halfDiagonal =
      std::hypot(frame.right - frame.left, frame.bottom - frame.top) / 2 / view.scale();
  // Inverts the projection's radius 2 * tan(d / 2), with the half diagonal in plane units. A half
  // diagonal of 2 stands for 90 degrees from the centre, so 180 across.
  const double field =
      2 * 2 * std::atan(halfDiagonal / 2) / RadiansPerDegreeDouble;  // degrees across
  // Aims at about eight steps across: a field of 60 degrees asks for 7.5 and gets 10.
  const double decStep = StepAtLeast({1, 2, 5, 10, 15, 20, 30}, field / 8);
  // The floor keeps the division below finite when the centre is at a pole.
  const double cosCentre = std::max(0.05, std::cos(view.centrePhi()));
  // In hours, at 15 degrees each, widened by the cosine because meridians draw together away from
  // the equator. With decStep 10 and the centre at 60 degrees the least is about 1.07, so the step
  // is 2 hours.
  const double raStep =
      StepAtLeast({1.0 / 12, 1.0 / 6, 0.25, 0.5, 1, 2, 3, 4, 6}, decStep * 0.8 / 15 / cosCentre);
  const double fine = std::min(0.5, decStep / 8);
  Pixel pole;
  const auto inFrame = [&](const Pixel& p) {
    return p.x > frame.left && p.x < frame.right && p.y > frame.top && p.y < frame.bottom;
  };
  // A pole can have a pixel and still lie outside the frame, hence both tests.
  const bool poleInView = (view.ToPixel({0, 90}, pole) && inFrame(pole)) ||
                          (view.ToPixel({0, -90}, pole) && inFrame(pole));

  // Multiplying by k keeps rounding from adding up, and the 1e-9 stops a product just under 24
  // from drawing 0 h twice.
  for (int k = 0; k * raStep < 24 - 1e-9; ++k) {
    GridLine line;
    line.isMeridian = true;
    line.value = k * raStep;
    std::vector<SkyDirection> points;
    const int steps = static_cast<int>(std::ceil(180 / fine));
    for (int i = 0; i <= steps; ++i) points.push_back({line.value, -90 + 180.0 * i / steps});
    line.paths = ViewPaths(view, points);
    if (Crossing(line.paths, false, frame.bottom, frame.left, frame.right, line.labelAt)) {
      line.hasLabel = true;
      line.labelAt.y -= 4;
      line.labelAlignY = 1;
    }
    // With a pole in view the meridians run out from it to every edge: each
    // is named where it leaves the frame, so the hours of the figures show
    // wherever they lie round the pole.
    if (poleInView) LabelAtEdge(line, frame);
    grid.lines.push_back(std::move(line));
  }
  // Leaves out both poles, where the circle shrinks to a point: a step of 10 runs from -80 to 80,
  // the 1e-9 pushing k past -9.
  for (int k = static_cast<int>(std::ceil(-90 / decStep + 1e-9)); k * decStep < 90 - 1e-9; ++k) {
    GridLine line;
    line.value = k * decStep;
    std::vector<SkyDirection> points;
    const int steps = static_cast<int>(std::ceil(360 / fine));
    for (int i = 0; i <= steps; ++i) points.push_back({24.0 * i / steps, line.value});
    line.paths = ViewPaths(view, points);
    // At the left edge; else at the right; else, for a circle about a pole
    // inside the frame, where it meets the centre meridian.
    const bool left = Crossing(line.paths, true, frame.left, frame.top, frame.bottom, line.labelAt);
    // The three tries write to the same labelAt, so a later one must not run once an earlier one
    // has succeeded.
    const bool right =
        !left && Crossing(line.paths, true, frame.right, frame.top, frame.bottom, line.labelAt);
    const bool inside =
        !left && !right &&
        view.ToPixel({view.centreLambda() * 12 / PiDouble, line.value}, line.labelAt) &&
        line.labelAt.y > frame.top && line.labelAt.y < frame.bottom;
    line.hasLabel = left || right || inside;
    line.labelAt.x += right ? -4 : 4;
    line.labelAlignX = right ? 1 : 0;
    line.labelAt.y -= 2;
    line.labelAlignY = 1;
    grid.lines.push_back(std::move(line));
  }
  return grid;
}

}  // namespace

PixelPaths TrackPaths(const ChartView& view, const std::vector<SkyDirection>& points) {
  return ViewPaths(view, points);
}

PixelPaths ArcPaths(const ChartView& view, SkyDirection a, SkyDirection b, double stepDegrees) {
  const Vector u = UnitVector(a);
  const Vector v = UnitVector(b);
  const double dot = std::clamp(u.x * v.x + u.y * v.y + u.z * v.z, -1.0, 1.0);
  const double angle = std::acos(dot);
  // Rounds up so that no step exceeds stepDegrees, which must be positive: 10 degrees at 4 a step
  // gives 3. Coinciding ends still get one step.
  const int steps =
      std::max(1, static_cast<int>(std::ceil(angle / (stepDegrees * RadiansPerDegreeDouble))));
  std::vector<SkyDirection> points;
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    // The ends are the given directions themselves, not converted back from vectors, so the arc
    // ends exactly where they are. Below 1e-9 the sine is too small to divide by, and a stands in.
    if (i == steps) {
      points.push_back(b);
    } else if (i == 0 || angle < 1e-9) {
      points.push_back(a);
    } else {
      // Weighting by sines spaces the points evenly along the great circle: halfway along 60
      // degrees both weights are 0.5 / 0.866, about 0.577.
      const double wa = std::sin((1 - f) * angle) / std::sin(angle);
      const double wb = std::sin(f * angle) / std::sin(angle);
      points.push_back(
          DirectionOf({wa * u.x + wb * v.x, wa * u.y + wb * v.y, wa * u.z + wb * v.z}));
    }
  }
  return ViewPaths(view, points);
}

PixelPaths SkyOutline(const ChartView& view) {
  PixelPaths outline(1);
  for (int i = 0; i <= 360; ++i) {
    // Runs down the left edge from 90 to -90 degrees, then up the right: i 181 gives -89 and i 360
    // gives 90.
    const double phi = (i <= 180 ? 90 - i : i - 270) * RadiansPerDegreeDouble;
    outline.back().push_back(PlaneToPixel(view, Hammer(i <= 180 ? PiDouble : -PiDouble, phi)));
  }
  outline.back().push_back(outline.back().front());
  return outline;
}

// Adding vectors instead of averaging hours places the mean of 23 h and 1 h near 0 h and not at 12
// h. No points, or points that cancel out, give 0 h, 0 degrees.
SkyDirection MeanDirection(const std::vector<SkyDirection>& points) {
  Vector sum{0, 0, 0};
  for (const SkyDirection& d : points) {
    const Vector v = UnitVector(d);
    sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
  }
  return DirectionOf(sum);
}

Frame DrawingFrame(const ChartView& view) {
  const double side = SideMargin(view.width(), view.height());
  // The side margin serves at the bottom too; the top has its own.
  return {side, TopMargin(view.width(), view.height()), view.width() - side, view.height() - side};
}

GridLines ChooseGrid(const ChartView& view) {
  return view.kind() == ChartView::Kind::Sky ? SkyGrid(view) : StereographicGrid(view);
}

}  // namespace vazivirire1::chart
