#pragma once
// Lines on the sky as pixel paths of a view: great-circle arcs, tracks, the
// grid and the sky's outline. A path is broken where the view stops showing
// it, and on the whole-sky view where it crosses the edge meridian.

#include <vector>

#include "chart/chart_view.h"

namespace vazivirire1::chart {

using PixelPaths = std::vector<std::vector<Pixel>>;

// Through the directions in turn.
PixelPaths TrackPaths(const ChartView& view, const std::vector<SkyDirection>& points);

// The shorter great-circle arc from a to b, through points at most
// stepDegrees apart.
inline constexpr double ArcStepDegrees = 0.5;
PixelPaths ArcPaths(const ChartView& view, SkyDirection a, SkyDirection b,
                    double stepDegrees = ArcStepDegrees);

// The edge of the whole-sky ellipse.
PixelPaths SkyOutline(const ChartView& view);

// The direction of the mean of the directions' unit vectors.
SkyDirection MeanDirection(const std::vector<SkyDirection>& points);

// The rectangle a stereographic view is drawn in.
struct Frame {
  double left;
  double top;
  double right;
  double bottom;
};
Frame DrawingFrame(const ChartView& view);

struct GridLine {
  bool isMeridian = false;
  double value = 0;  // hours for a meridian, degrees for a parallel
  PixelPaths paths;
  bool hasLabel = false;
  Pixel labelAt{};
  double labelAlignX = 0.5;  // as in the text's placement: 0 left, 1 right
  double labelAlignY = 0.5;
};

struct GridLines {
  std::vector<GridLine> lines;
};

// Meridians and parallels at steps that suit the view's field, with the
// place of each label.
GridLines ChooseGrid(const ChartView& view);

}  // namespace vazivirire1::chart
