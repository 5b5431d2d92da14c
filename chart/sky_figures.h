#pragma once
// The figures of a figure file as a chart draws them: each end star at the
// epoch by the same propagation and angle conversion as the line file, its
// magnitude, and with a second epoch its place then and its track between.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "chart/chart_view.h"
#include "chart/date_request.h"
#include "conversion/figure_form.h"

namespace vazivirire1::chart {

struct SkyRequest {
  std::string figure;
  FigureForm figureForm = FigureForm::Hr;
  std::string catalogue;
  std::string epoch;
  std::optional<std::string> from;     // the earlier (or later) epoch of the tracks
  std::vector<std::string> selection;  // abbreviations to draw, case ignored; empty: all
  SkyOfDate date;                      // what is shown of the sky of date
};

struct ChartStar {
  int hr = 0;                       // of its catalogue line
  double magnitude = 0;             // NaN when the catalogue gives none
  SkyDirection at{};                // at the epoch
  SkyDirection from{};              // at the from epoch, when there is one
  std::vector<SkyDirection> track;  // from the from epoch to the epoch, ends included
};

struct ChartSegment {
  std::size_t first;  // indices into SkyFigures::stars
  std::size_t second;
};

struct ChartFigure {
  std::string abbreviation;  // columns 1-4 of its lines, trimmed, or the HIP form's
                             // first word; may be empty
  std::vector<ChartSegment> segments;
};

struct SkyFigures {
  std::vector<ChartStar> stars;
  std::vector<ChartFigure> figures;  // in the order of first appearance
  std::vector<std::string> missing;  // the error-log line of each missing star, once
  bool withFrom = false;
};

// The most distinct segments (per figure, either way round) one chart
// draws: the SVG of that many random ones across the sky takes about 95 MB on
// disk and 250 MB of memory to write, the PNG 105 MB.
inline constexpr std::size_t MaxChartSegments = 20000;

// Points drawn on each track.
inline constexpr int TrackSteps = 64;

// Reads the figure file as a conversion run does (the same steps, checks and
// failures: figure file, catalogue, epoch, then each line) and keeps the
// selected figures. A segment with a missing star is left out. Throws
// std::runtime_error with the user-facing message; also when no segment line
// carries a selected abbreviation.
SkyFigures GatherSkyFigures(const SkyRequest& request, StarTable& table);

// What charts at several epochs read once, in the order of a conversion run
// (the figure file opened, the catalogue loaded, then the figure file's
// lines): every line of the figure file, and what the catalogue gives beside
// the table. Its memory is the figure file's size and a number a line.
struct SkySource {
  std::string lines;                  // the lines one after the other
  std::vector<std::size_t> lineEnds;  // where each ends in lines
  std::vector<double> magnitudes;     // by HR number, for the HR form
  HipStars hipStars;                  // for the HIP form
};

// Throws as GatherSkyFigures for the files; the table is refilled.
SkySource ReadSkySource(const SkyRequest& request, StarTable& table);

// The figures at request's epochs from what source holds, table being the
// one it was read with: what GatherSkyFigures gives for the same request,
// and the same failures of the epochs and the lines.
SkyFigures PlaceSkyFigures(const SkyRequest& request, const SkySource& source,
                           const StarTable& table);

// A star of the catalogue (entry, from the line of HR number hr) at the
// elapsed time t (years from the catalogue epoch) and, with tFrom, its
// track; as GatherSkyFigures places each star.
ChartStar PlaceStar(const StarEntry& entry, int hr, double magnitude, double t,
                    std::optional<double> tFrom);

// The stereographic view of a chart of chosen figures: around their stars
// at the epoch and along their tracks.
ChartView FiguresView(const SkyFigures& sky, int width, int height);

}  // namespace vazivirire1::chart
