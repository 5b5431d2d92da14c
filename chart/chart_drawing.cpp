#include "chart/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astrometry/constants.h"
#include "chart/chart_style.h"
#include "chart/sky_paths.h"

namespace vazivirire1::chart {

namespace {

constexpr const char* FontFamily = "Liberation Sans";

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

// Where text with its reference point placed by (alignX, alignY) goes: 0
// left / top, 0.5 centre, 1 right / bottom.
Box TextBox(cairo_t* cr, const std::string& text, double x, double y, double alignX,
            double alignY) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double left = x - alignX * extents.width;
  const double top = y - alignY * extents.height;
  return {left, top, left + extents.width, top + extents.height};
}

// Text placed as TextBox says; a white halo first when asked.
void Text(cairo_t* cr, const std::string& text, double x, double y, double alignX, double alignY,
          bool halo = false) {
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

void Font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, FontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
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
  Font(cr, 12 * s, false);
  SetColour(cr, GridLabelColour);
  std::vector<Box> placed;
  const double gap = 4 * s;
  for (const GridLine& line : grid.lines) {
    if (!line.hasLabel) continue;
    const std::string text = line.isMeridian ? HoursLabel(line.value) : DegreesLabel(line.value);
    const Box box =
        TextBox(cr, text, line.labelAt.x, line.labelAt.y, line.labelAlignX, line.labelAlignY);
    const bool overlaps = std::any_of(placed.begin(), placed.end(), [&](const Box& other) {
      return box.left < other.right + gap && other.left < box.right + gap &&
             box.top < other.bottom + gap && other.top < box.bottom + gap;
    });
    if (overlaps) continue;
    placed.push_back(box);
    Text(cr, text, line.labelAt.x, line.labelAt.y, line.labelAlignX, line.labelAlignY, true);
  }
}

void DrawFigures(cairo_t* cr, const SkyFigures& sky, const ChartView& view, bool earlier) {
  for (const ChartFigure& figure : sky.figures) {
    for (const ChartSegment& segment : figure.segments) {
      const ChartStar& a = sky.stars[segment.first];
      const ChartStar& b = sky.stars[segment.second];
      StrokePaths(cr, ArcPaths(view, earlier ? a.from : a.at, earlier ? b.from : b.at));
    }
  }
}

void DrawDots(cairo_t* cr, const SkyFigures& sky, const ChartView& view, bool earlier, double s) {
  for (const ChartStar& star : sky.stars) {
    Pixel p;
    if (!view.ToPixel(earlier ? star.from : star.at, p)) continue;
    const double r = s * DotRadius(star.magnitude) * (earlier ? 0.8 : 1.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * PiDouble);
    if (!earlier) {
      cairo_save(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_line_width(cr, 1.2 * s);
      cairo_stroke_preserve(cr);
      cairo_restore(cr);
    }
    cairo_fill(cr);
  }
}

// How many points of the figure's lines and dots a label box would cover.
int Covered(const Box& box, const std::vector<Pixel>& points, double gap) {
  return static_cast<int>(std::count_if(points.begin(), points.end(), [&](const Pixel& p) {
    return p.x > box.left - gap && p.x < box.right + gap && p.y > box.top - gap &&
           p.y < box.bottom + gap;
  }));
}

// Each name near the centre of its figure: at the centre, or where it covers
// the fewest points of the figure's own lines and stars.
void DrawNames(cairo_t* cr, const SkyFigures& sky, const ChartView& view, double s) {
  Font(cr, (view.kind() == ChartView::Kind::Sky ? 13 : 20) * s, true);
  SetColour(cr, NameColour);
  for (const ChartFigure& figure : sky.figures) {
    if (figure.abbreviation.empty()) continue;
    std::vector<SkyDirection> ends;
    std::vector<Pixel> points;
    for (const ChartSegment& segment : figure.segments) {
      const ChartStar& a = sky.stars[segment.first];
      const ChartStar& b = sky.stars[segment.second];
      ends.push_back(a.at);
      ends.push_back(b.at);
      for (const std::vector<Pixel>& path : ArcPaths(view, a.at, b.at)) {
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
    const Box box = TextBox(cr, figure.abbreviation, centre.x, centre.y, 0.5, 0.5);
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
    int fewest = -1;
    for (const Pixel& offset : candidates) {
      const Pixel at{centre.x + offset.x, centre.y + offset.y};
      const int covered =
          Covered(TextBox(cr, figure.abbreviation, at.x, at.y, 0.5, 0.5), points, 3 * s);
      if (fewest < 0 || covered < fewest) {
        fewest = covered;
        best = at;
      }
      if (covered == 0) break;
    }
    Text(cr, figure.abbreviation, best.x, best.y, 0.5, 0.5, true);
  }
}

// A stereographic view is drawn only inside its frame.
void ClipToFrame(cairo_t* cr, const ChartView& view) {
  if (view.kind() != ChartView::Kind::Stereographic) return;
  const Frame frame = DrawingFrame(view);
  cairo_rectangle(cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  cairo_clip(cr);
}

}  // namespace

void DrawChartBackground(cairo_t* cr, const ChartView& view) {
  const double s = SizeFactor(view.width(), view.height());
  SetColour(cr, BackgroundColour);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  ClipToFrame(cr, view);
  DrawGrid(cr, view, s);
  cairo_restore(cr);
}

void DrawChartFigures(cairo_t* cr, const SkyFigures& sky, const ChartView& view,
                      const std::string& title) {
  const double s = SizeFactor(view.width(), view.height());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_save(cr);
  ClipToFrame(cr, view);
  const Frame frame = DrawingFrame(view);
  if (sky.withFrom) {
    SetColour(cr, FaintFigureColour);
    cairo_set_line_width(cr, 1.2 * s);
    DrawFigures(cr, sky, view, true);
    DrawDots(cr, sky, view, true, s);
    SetColour(cr, TrackColour);
    cairo_set_line_width(cr, 1.3 * s);
    for (const ChartStar& star : sky.stars) StrokePaths(cr, TrackPaths(view, star.track));
  }
  SetColour(cr, FigureColour);
  cairo_set_line_width(cr, 1.6 * s);
  DrawFigures(cr, sky, view, false);
  SetColour(cr, StarColour);
  DrawDots(cr, sky, view, false, s);
  DrawNames(cr, sky, view, s);
  cairo_restore(cr);

  if (view.kind() == ChartView::Kind::Stereographic) {
    SetColour(cr, GridColour);
    cairo_set_line_width(cr, 1.2 * s);
    cairo_rectangle(cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    cairo_stroke(cr);
  }
  SetColour(cr, TitleColour);
  Font(cr, 18 * s, true);
  Text(cr, title, SideMargin(view.width(), view.height()),
       TopMargin(view.width(), view.height()) * 0.45, 0, 0.5);
  Font(cr, 12 * s, false);
  SetColour(cr, GridLabelColour);
  Text(cr,
       view.kind() == ChartView::Kind::Sky
           ? "Hammer equal-area projection; right ascension grows to the left"
           : "Stereographic projection; north up, east left",
       view.width() - SideMargin(view.width(), view.height()),
       view.height() - SideMargin(view.width(), view.height()) / 2, 1, 0.5);
}

void DrawChart(cairo_t* cr, const SkyFigures& sky, const ChartView& view,
               const std::string& title) {
  DrawChartBackground(cr, view);
  DrawChartFigures(cr, sky, view, title);
}

}  // namespace vazivirire1::chart
