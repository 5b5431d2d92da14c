#pragma once
// Draws a chart with cairo: background, grid with its labels, the figures
// (and with a from epoch their faint earlier figures and the star tracks),
// the stars as dots and the constellation names.

#include <cairo.h>

#include <string>

#include "chart/chart_view.h"
#include "chart/frame_cache.h"
#include "chart/sky_figures.h"
#include "chart/sky_of_date.h"

namespace vazivirire1::chart {

// With marks, the chart of date: what they hold drawn with the figures,
// the part of the sky that never rises shaded under the grid.
void DrawChart(cairo_t* cr, const SkyFigures& sky, const ChartView& view, const std::string& title,
               const DateMarks* marks = nullptr);

// The width the title may take, and whether title fits it at the title's
// font (a wider one is drawn smaller).
double TitleRoom(const ChartView& view);
bool TitleFits(const std::string& title, const ChartView& view);

// DrawChart in two layers: what depends on the view alone (background and
// grid), then over it what depends on the figures too. A picture kept of
// the first layer and the second drawn over a copy of it gives DrawChart's
// pixels. With frames, the second layer puts the dots and names from the
// pictures kept there (see FrameCache): a frame of a moving chart.
void DrawChartBackground(cairo_t* cr, const ChartView& view, const DateMarks* marks = nullptr);
void DrawChartFigures(cairo_t* cr, const SkyFigures& sky, const ChartView& view,
                      const std::string& title, FrameCache* frames = nullptr,
                      const DateMarks* marks = nullptr);

}  // namespace vazivirire1::chart
