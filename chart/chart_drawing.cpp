#include "chart/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astrometry/constants.h"
#include "chart/cairo_handles.h"
#include "chart/chart_fonts.h"
#include "chart/chart_style.h"
#include "chart/sky_paths.h"
#include "chart/valid_utf8.h"

namespace vazivirire1::chart {

namespace {

void SetColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void StrokePaths(cairo_t* cr, const std::vector<std::vector<Pixel>>& paths) {
  for (const std::vector<Pixel>& path : paths) {
    if (path.size() < 2) continue;
    cairo_move_to(cr, path.front().x, path.front().y);
    for (std::size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i].x, path[i].y);
  }
  cairo_stroke(cr);
}

struct Box {
  double left;
  double top;
  double right;
  double bottom;
};

// Whether box comes within gap of any of the boxes placed.
bool RunsInto(const Box& box, const std::vector<Box>& placed, double gap) {
  return std::any_of(placed.begin(), placed.end(), [&](const Box& other) {
    return box.left < other.right + gap && other.left < box.right + gap &&
           box.top < other.bottom + gap && other.top < box.bottom + gap;
  });
}

// Where text with its reference point placed by (alignX, alignY) goes: 0
// left / top, 0.5 centre, 1 right / bottom.
Box TextBox(cairo_t* cr, const std::string& text, double x, double y, double alignX,
            double alignY) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, ValidUtf8(text).c_str(), &extents);
  const double left = x - alignX * extents.width;
  const double top = y - alignY * extents.height;
  return {left, top, left + extents.width, top + extents.height};
}

// Text placed as TextBox says; a white halo first when asked. Bytes that are
// not UTF-8 show as U+FFFD.
void Text(cairo_t* cr, const std::string& bytes, double x, double y, double alignX, double alignY,
          bool halo = false) {
  const std::string text = ValidUtf8(bytes);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double left = x - alignX * extents.width - extents.x_bearing;
  const double base = y - alignY * extents.height - extents.y_bearing;
  cairo_move_to(cr, left, base);
  if (halo) {
    cairo_save(cr);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_move_to(cr, left, base);
  }
  cairo_show_text(cr, text.c_str());
}

std::string HoursLabel(double hours) {
  char text[32];
  const int minutes = static_cast<int>(std::lround(hours * 60));
  if (minutes % 60 == 0) {
    std::snprintf(text, sizeof text, "%dh", minutes / 60 % 24);
  } else {
    std::snprintf(text, sizeof text, "%dh%02dm", minutes / 60 % 24, minutes % 60);
  }
  return text;
}

std::string DegreesLabel(double degrees) {
  char text[32];
  const long rounded = std::lround(degrees);
  std::snprintf(text, sizeof text, "%s%ld\u00b0", rounded > 0 ? "+" : "", rounded);
  return text;
}

// The grid of a view: its lines, and where their labels go.
void DrawGrid(cairo_t* cr, const ChartView& view, double s) {
  const GridLines grid = ChooseGrid(view);
  cairo_set_line_width(cr, 0.8 * s);
  SetColour(cr, GridColour);
  for (const GridLine& line : grid.lines) StrokePaths(cr, line.paths);
  if (view.kind() == ChartView::Kind::Sky) {
    cairo_set_line_width(cr, 1.2 * s);
    StrokePaths(cr, SkyOutline(view));
  }

  // Labels that would run into one already placed (where meridians meet
  // near a pole) are left out.
  SetChartFont(cr, 12 * s, false);
  SetColour(cr, GridLabelColour);
  std::vector<Box> placed;
  const double gap = 4 * s;
  for (const GridLine& line : grid.lines) {
    if (!line.hasLabel) continue;
    const std::string text = line.isMeridian ? HoursLabel(line.value) : DegreesLabel(line.value);
    const Box box =
        TextBox(cr, text, line.labelAt.x, line.labelAt.y, line.labelAlignX, line.labelAlignY);
    if (RunsInto(box, placed, gap)) continue;
    placed.push_back(box);
    Text(cr, text, line.labelAt.x, line.labelAt.y, line.labelAlignX, line.labelAlignY, true);
  }
}

// Each segment's arc, figure by figure, at the epoch or the from epoch.
std::vector<PixelPaths> SegmentArcs(const SkyFigures& sky, const ChartView& view, bool earlier,
                                    double stepDegrees = ArcStepDegrees) {
  std::vector<PixelPaths> arcs;
  for (const ChartFigure& figure : sky.figures) {
    for (const ChartSegment& segment : figure.segments) {
      const ChartStar& a = sky.stars[segment.first];
      const ChartStar& b = sky.stars[segment.second];
      arcs.push_back(ArcPaths(view, earlier ? a.from : a.at, earlier ? b.from : b.at, stepDegrees));
    }
  }
  return arcs;
}

void DrawFigures(cairo_t* cr, const std::vector<PixelPaths>& arcs) {
  for (const PixelPaths& arc : arcs) StrokePaths(cr, arc);
}

// A frame's arcs through points some 6 pixels apart at the view's centre
// (never closer than the chart's own).
double FrameStepDegrees(const ChartView& view) {
  constexpr double Chord = 6;  // pixels
  return std::clamp(Chord / view.scale() / RadiansPerDegreeDouble, ArcStepDegrees, 3.0);
}

// A star's dot: a white ring, then the dot in the colour cr has.
void Dot(cairo_t* cr, Pixel p, double r, double s) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, p.x, p.y, r, 0, 2 * PiDouble);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
  cairo_fill(cr);
}

// The dots at the epoch from pictures made once: each dot's centre to the
// nearest quarter pixel and its radius to 1/16 pixel.
void DrawKeptDots(cairo_t* cr, const SkyFigures& sky, const ChartView& view, double s,
                  FrameCache& frames) {
  const int factor = static_cast<int>(std::lround(s * 100));
  for (const ChartStar& star : sky.stars) {
    Pixel p;
    if (!view.ToPixel(star.at, p)) continue;
    const int radius = static_cast<int>(std::lround(s * DotRadius(star.magnitude) * 16));
    const long qx = std::lround(p.x * 4);
    const long qy = std::lround(p.y * 4);
    const long ix = qx >= 0 ? qx / 4 : -((-qx + 3) / 4);
    const long iy = qy >= 0 ? qy / 4 : -((-qy + 3) / 4);
    const int fx = static_cast<int>(qx - 4 * ix);
    const int fy = static_cast<int>(qy - 4 * iy);
    const int pad = static_cast<int>(std::ceil(radius / 16.0 + 0.6 * s)) + 2;
    cairo_surface_t* picture = frames.Dot(radius, factor, fx, fy, 2 * pad + 1, [&](cairo_t* dot) {
      SetColour(dot, StarColour);
      Dot(dot, {pad + fx / 4.0, pad + fy / 4.0}, radius / 16.0, s);
    });
    const double left = static_cast<double>(ix - pad);
    const double top = static_cast<double>(iy - pad);
    cairo_set_source_surface(cr, picture, left, top);
    cairo_rectangle(cr, left, top, 2 * pad + 1, 2 * pad + 1);
    cairo_fill(cr);
  }
}

void DrawDots(cairo_t* cr, const SkyFigures& sky, const ChartView& view, bool earlier, double s) {
  for (const ChartStar& star : sky.stars) {
    Pixel p;
    if (!view.ToPixel(earlier ? star.from : star.at, p)) continue;
    const double r = s * DotRadius(star.magnitude) * (earlier ? 0.8 : 1.0);
    if (earlier) {  // without the ring
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.x, p.y, r, 0, 2 * PiDouble);
      cairo_fill(cr);
    } else {
      Dot(cr, p, r, s);
    }
  }
}

// Measures and draws the names, centred on a point: as Text does, or from
// the kept pictures of a frame cache.
struct NamePlacer {
  cairo_t* cr;
  FrameCache* frames;
  int size;  // of the font, 1/100 pixel

  Box Measure(const std::string& text, double x, double y) const {
    if (frames == nullptr) return TextBox(cr, text, x, y, 0.5, 0.5);
    const cairo_text_extents_t& e = frames->Extents(cr, text, size);
    return {x - 0.5 * e.width, y - 0.5 * e.height, x + 0.5 * e.width, y + 0.5 * e.height};
  }

  void Draw(const std::string& text, double x, double y) const {
    if (frames == nullptr) {
      Text(cr, text, x, y, 0.5, 0.5, true);
      return;
    }
    constexpr int Pad = 4;  // room for the halo
    const cairo_text_extents_t e = frames->Extents(cr, text, size);
    const int width = static_cast<int>(std::ceil(e.width)) + 2 * Pad + 1;
    const int height = static_cast<int>(std::ceil(e.height)) + 2 * Pad + 1;
    cairo_surface_t* picture = frames->Name(text, size, width, height, [&](cairo_t* name) {
      cairo_set_font_face(name, cairo_get_font_face(cr));
      cairo_set_font_size(name, size / 100.0);
      SetColour(name, NameColour);
      Text(name, text, Pad, Pad, 0, 0, true);
    });
    const double left = std::round(x - 0.5 * e.width) - Pad;
    const double top = std::round(y - 0.5 * e.height) - Pad;
    cairo_set_source_surface(cr, picture, left, top);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    SetColour(cr, NameColour);
  }
};

// How many points of the figure's lines and dots a label box would cover.
int Covered(const Box& box, const std::vector<Pixel>& points, double gap) {
  return static_cast<int>(std::count_if(points.begin(), points.end(), [&](const Pixel& p) {
    return p.x > box.left - gap && p.x < box.right + gap && p.y > box.top - gap &&
           p.y < box.bottom + gap;
  }));
}

// Each name near the centre of its figure: at the centre, or where it covers
// the fewest points of the figure's own lines and stars.
void DrawNames(cairo_t* cr, const SkyFigures& sky, const ChartView& view, double s,
               const std::vector<PixelPaths>& arcs, FrameCache* frames) {
  const double size = (view.kind() == ChartView::Kind::Sky || view.horizon() ? 13 : 20) * s;
  SetChartFont(cr, size, true);
  SetColour(cr, NameColour);
  const NamePlacer placer{cr, frames, static_cast<int>(std::lround(size * 100))};
  // Names already placed: a name goes where it covers none of them, or is
  // left out (where figures crowd, as round a pole far from now).
  std::vector<Box> placed;
  const double gap = 2 * s;
  std::size_t arc = 0;
  for (const ChartFigure& figure : sky.figures) {
    const std::size_t firstArc = arc;
    arc += figure.segments.size();
    if (figure.abbreviation.empty()) continue;
    std::vector<SkyDirection> ends;
    std::vector<Pixel> points;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
      const ChartSegment& segment = figure.segments[i];
      ends.push_back(sky.stars[segment.first].at);
      ends.push_back(sky.stars[segment.second].at);
      for (const std::vector<Pixel>& path : arcs[firstArc + i]) {
        for (std::size_t i = 0; i < path.size(); ++i) {
          points.push_back(path[i]);
          if (i + 1 < path.size()) {  // a point every few pixels along the line
            const double length = std::hypot(path[i + 1].x - path[i].x, path[i + 1].y - path[i].y);
            const int pieces = static_cast<int>(length / 3);
            for (int k = 1; k <= pieces; ++k) {
              const double f = k * 3 / length;
              points.push_back({path[i].x + f * (path[i + 1].x - path[i].x),
                                path[i].y + f * (path[i + 1].y - path[i].y)});
            }
          }
        }
      }
    }
    Pixel centre;
    if (!view.ToPixel(MeanDirection(ends), centre)) continue;
    const Box box = placer.Measure(figure.abbreviation, centre.x, centre.y);
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    const Pixel candidates[] = {{0, 0},
                                {0, 1.4 * h},
                                {0, -1.4 * h},
                                {0.8 * w, 0},
                                {-0.8 * w, 0},
                                {0.8 * w, 1.4 * h},
                                {-0.8 * w, 1.4 * h},
                                {0.8 * w, -1.4 * h},
                                {-0.8 * w, -1.4 * h},
                                {0, 2.8 * h},
                                {0, -2.8 * h}};
    Pixel best = centre;
    Box bestBox{};
    int fewest = -1;
    for (const Pixel& offset : candidates) {
      const Pixel at{centre.x + offset.x, centre.y + offset.y};
      const Box candidate = placer.Measure(figure.abbreviation, at.x, at.y);
      if (RunsInto(candidate, placed, gap)) continue;
      const int covered = Covered(candidate, points, 3 * s);
      if (fewest < 0 || covered < fewest) {
        fewest = covered;
        best = at;
        bestBox = candidate;
      }
      if (covered == 0) break;
    }
    if (fewest < 0) continue;  // every place runs into a name
    placed.push_back(bestBox);
    placer.Draw(figure.abbreviation, best.x, best.y);
  }
}

// The horizon of a hemisphere view, as a path.
void HorizonPath(cairo_t* cr, const ChartView& view) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, view.centreX(), view.centreY(), 2 * view.scale(), 0, 2 * PiDouble);
  cairo_close_path(cr);
}

// A stereographic view is drawn only inside its frame, a hemisphere only
// above its horizon.
void ClipToFrame(cairo_t* cr, const ChartView& view) {
  if (view.kind() != ChartView::Kind::Stereographic) return;
  if (view.horizon()) {
    HorizonPath(cr, view);
  } else {
    const Frame frame = DrawingFrame(view);
    cairo_rectangle(cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  }
  cairo_clip(cr);
}

// The parallel of declination degrees, a point every half degree.
std::vector<SkyDirection> Parallel(double degrees) {
  std::vector<SkyDirection> points;
  for (int i = 0; i <= 720; ++i) points.push_back({24.0 * i / 720, degrees});
  return points;
}

// The limits of an observer at latitude: the sky beyond the never-rising
// parallel (about the pole below the horizon) never rises, the sky beyond
// the circumpolar one never sets.
double NeverRisingLimit(double latitude) { return latitude >= 0 ? latitude - 90 : latitude + 90; }

// Shades the cap beyond the never-rising parallel: on the whole sky down to
// its pole between the edge meridians; on a stereographic view inside the
// parallel's circle, or outside it when the view's centre lies in the cap.
// Left out where the view does not show the whole parallel.
void ShadeNeverRising(cairo_t* cr, const ChartView& view, double latitude) {
  const double limit = NeverRisingLimit(latitude);
  const double pole = latitude >= 0 ? -90 : 90;
  if (std::abs(limit) >= 90) return;  // at the equator every star rises
  std::vector<Pixel> outline;
  Pixel p;
  if (view.kind() == ChartView::Kind::Sky) {
    constexpr double Edge = 12 - 1e-9;  // hours either side of the centre meridian
    const double centre = view.centreLambda() / RadiansPerHourDouble;
    for (int i = 0; i <= 720; ++i) {
      if (view.ToPixel({centre - Edge + 2 * Edge * i / 720, limit}, p)) outline.push_back(p);
    }
    for (int i = 0; i <= 180; ++i) {
      if (view.ToPixel({centre + Edge, limit + (pole - limit) * i / 180}, p)) outline.push_back(p);
    }
    for (int i = 0; i <= 180; ++i) {
      if (view.ToPixel({centre - Edge, pole + (limit - pole) * i / 180}, p)) outline.push_back(p);
    }
  } else {
    for (const SkyDirection& d : Parallel(limit)) {
      if (!view.ToPixel(d, p)) return;
      outline.push_back(p);
    }
    const double centre = view.centrePhi() / RadiansPerDegreeDouble;
    if (latitude >= 0 ? centre < limit : centre > limit) {
      cairo_rectangle(cr, 0, 0, view.width(), view.height());
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
  }
  cairo_move_to(cr, outline.front().x, outline.front().y);
  for (const Pixel& q : outline) cairo_line_to(cr, q.x, q.y);
  cairo_close_path(cr);
  SetColour(cr, NeverRisesColour);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A pole's mark: a ring with a cross, and its name beside it.
void PoleMark(cairo_t* cr, const ChartView& view, SkyDirection at, const std::string& name,
              double s) {
  Pixel p;
  if (!view.ToPixel(at, p)) return;
  const double r = 5 * s;
  cairo_set_line_width(cr, 1.4 * s);
  cairo_new_sub_path(cr);
  cairo_arc(cr, p.x, p.y, r, 0, 2 * PiDouble);
  cairo_move_to(cr, p.x - 1.8 * r, p.y);
  cairo_line_to(cr, p.x + 1.8 * r, p.y);
  cairo_move_to(cr, p.x, p.y - 1.8 * r);
  cairo_line_to(cr, p.x, p.y + 1.8 * r);
  cairo_stroke(cr);
  SetChartFont(cr, 11 * s, true);
  Text(cr, name, p.x + 2.2 * r, p.y, 0, 0.5, true);
}

// The marks of the sky of date under the figures: the observer's limits,
// the ecliptic, the pole's path with its epochs, and the poles.
void DrawDateMarks(cairo_t* cr, const DateMarks& marks, const ChartView& view, double s) {
  if (marks.latitude) {
    const double limit = NeverRisingLimit(*marks.latitude);
    if (std::abs(limit) < 90) {
      SetColour(cr, NeverRisesEdgeColour);
      cairo_set_line_width(cr, 1.0 * s);
      StrokePaths(cr, TrackPaths(view, Parallel(limit)));
      SetColour(cr, CircumpolarColour);
      cairo_set_line_width(cr, 1.4 * s);
      const double dashes[] = {6 * s, 4 * s};
      cairo_set_dash(cr, dashes, 2, 0);
      StrokePaths(cr, TrackPaths(view, Parallel(-limit)));
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }
  if (!marks.ecliptic.empty()) {
    SetColour(cr, EclipticColour);
    cairo_set_line_width(cr, 1.4 * s);
    StrokePaths(cr, TrackPaths(view, marks.ecliptic));
  }
  SetColour(cr, PoleColour);
  if (!marks.poleTrack.empty()) {
    cairo_set_line_width(cr, 1.4 * s);
    StrokePaths(cr, TrackPaths(view, marks.poleTrack));
    SetChartFont(cr, 10 * s, false);
    for (const PoleTick& tick : marks.poleTicks) {
      Pixel p;
      if (!view.ToPixel(tick.at, p)) continue;
      cairo_new_sub_path(cr);
      cairo_arc(cr, p.x, p.y, 2.2 * s, 0, 2 * PiDouble);
      cairo_fill(cr);
      Text(cr, tick.label, p.x + 4 * s, p.y, 0, 0.5, true);
    }
  }
  if (marks.poles) {
    PoleMark(cr, view, marks.northPole, "North pole of date", s);
    PoleMark(cr, view, marks.southPole, "South pole of date", s);
  }
}

// The horizon's cardinal points, outside the frame of a hemisphere.
void DrawCardinalPoints(cairo_t* cr, const ChartView& view, double s) {
  const double r = 2 * view.scale() + 5 * s;
  const double x = view.centreX();
  const double y = view.centreY();
  SetChartFont(cr, 14 * s, true);
  SetColour(cr, TitleColour);
  Text(cr, "N", x, y - r, 0.5, 1);
  Text(cr, "S", x, y + r, 0.5, 0);
  Text(cr, "E", x - r, y, 1, 0.5);
  Text(cr, "W", x + r, y, 0, 0.5);
}

}  // namespace

double TitleRoom(const ChartView& view) {
  return view.width() - 2 * SideMargin(view.width(), view.height());
}

bool TitleFits(const std::string& title, const ChartView& view) {
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  const Context cr(cairo_create(surface.get()));
  SetChartFont(cr.get(), 18 * SizeFactor(view.width(), view.height()), true);
  const Box box = TextBox(cr.get(), title, 0, 0, 0, 0);
  return box.right - box.left <= TitleRoom(view);
}

void DrawChartBackground(cairo_t* cr, const ChartView& view, const DateMarks* marks) {
  const double s = SizeFactor(view.width(), view.height());
  SetColour(cr, BackgroundColour);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  ClipToFrame(cr, view);
  if (marks != nullptr && marks->latitude) ShadeNeverRising(cr, view, *marks->latitude);
  DrawGrid(cr, view, s);
  cairo_restore(cr);
}

void DrawChartFigures(cairo_t* cr, const SkyFigures& sky, const ChartView& view,
                      const std::string& title, FrameCache* frames, const DateMarks* marks) {
  const double s = SizeFactor(view.width(), view.height());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  ClipToFrame(cr, view);
  if (marks != nullptr) DrawDateMarks(cr, *marks, view, s);
  const Frame frame = DrawingFrame(view);
  if (sky.withFrom) {
    SetColour(cr, FaintFigureColour);
    cairo_set_line_width(cr, 1.2 * s);
    DrawFigures(cr, SegmentArcs(sky, view, true));
    DrawDots(cr, sky, view, true, s);
    SetColour(cr, TrackColour);
    cairo_set_line_width(cr, 1.3 * s);
    for (const ChartStar& star : sky.stars) StrokePaths(cr, TrackPaths(view, star.track));
  }
  const std::vector<PixelPaths> arcs =
      SegmentArcs(sky, view, false, frames != nullptr ? FrameStepDegrees(view) : ArcStepDegrees);
  SetColour(cr, FigureColour);
  cairo_set_line_width(cr, 1.6 * s);
  if (frames != nullptr) {
    // A frame's lines: each end lies under its star's dot, and the points of
    // an arc turn by a small angle, so neither caps nor round joins show.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
  }
  DrawFigures(cr, arcs);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, StarColour);
  if (frames != nullptr) {
    DrawKeptDots(cr, sky, view, s, *frames);
  } else {
    DrawDots(cr, sky, view, false, s);
  }
  DrawNames(cr, sky, view, s, arcs, frames);
  cairo_restore(cr);

  if (view.horizon()) {
    SetColour(cr, TitleColour);
    cairo_set_line_width(cr, 1.6 * s);
    HorizonPath(cr, view);
    cairo_stroke(cr);
    DrawCardinalPoints(cr, view, s);
  } else if (view.kind() == ChartView::Kind::Stereographic) {
    SetColour(cr, GridColour);
    cairo_set_line_width(cr, 1.2 * s);
    cairo_rectangle(cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    cairo_stroke(cr);
  }
  SetColour(cr, TitleColour);
  // A title wider than the room is drawn smaller until it fits.
  const double room = TitleRoom(view);
  SetChartFont(cr, 18 * s, true);
  const Box titleBox = TextBox(cr, title, 0, 0, 0, 0);
  const double titleWidth = titleBox.right - titleBox.left;
  if (titleWidth > room) SetChartFont(cr, 18 * s * room / titleWidth, true);
  Text(cr, title, SideMargin(view.width(), view.height()),
       TopMargin(view.width(), view.height()) * 0.45, 0, 0.5);
  SetChartFont(cr, 12 * s, false);
  SetColour(cr, GridLabelColour);
  std::string caption = view.horizon() ? "Stereographic projection of the sky above the horizon; "
                                         "zenith at the centre"
                        : view.kind() == ChartView::Kind::Sky
                            ? "Hammer equal-area projection; right ascension grows to the left"
                            : "Stereographic projection; north up, east left";
  if (marks != nullptr && marks->ofDate) caption += "; equator and equinox of date";
  Text(cr, caption, view.width() - SideMargin(view.width(), view.height()),
       view.height() - SideMargin(view.width(), view.height()) / 2, 1, 0.5);
}

void DrawChart(cairo_t* cr, const SkyFigures& sky, const ChartView& view, const std::string& title,
               const DateMarks* marks) {
  DrawChartBackground(cr, view, marks);
  DrawChartFigures(cr, sky, view, title, nullptr, marks);
}

}  // namespace vazivirire1::chart
