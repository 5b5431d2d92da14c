#pragma once
// The figures of a figure file as a chart draws them, from its plan: each
// end star at the epoch as the line file gets it, its magnitude, and with a
// second epoch its place then and its track between.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "chart/chart_view.h"
#include "chart/date_request.h"
#include "conversion/figure_form.h"
#include "conversion/figure_plan.h"
#include "files/text_file_reader.h"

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

// A figure file read once into its plan, with the catalogue it was read
// against: what a chart draws at any epoch. The plan's stars point into
// table and hipStars.
struct SkyPlan {
  std::unique_ptr<StarTable> table = std::make_unique<StarTable>();
  std::unique_ptr<HipStars> hipStars;  // for the HIP form
  std::vector<double> magnitudes;      // by HR number, for the HR form
  FigurePlan plan;
  bool lenient = false;  // a line at fault is a step of its own, and not drawn
};

// Refills sky's table from the catalogue, with the magnitudes or, for the
// HIP form, the stars by HIP number. Throws the catalogue's failure.
void LoadSkyCatalogue(SkyPlan& sky, const std::string& catalogue, FigureForm form);

// Reads figure into sky's plan against its catalogue, each step with its
// figure, and closes the file after its last line. Lenient, a line at fault
// is a step and reading goes on; otherwise it is the last step.
void ReadSkyFigures(SkyPlan& sky, TextFileReader& figure, bool lenient);

// The request's figure file opened, the catalogue loaded, then the figure
// file's lines read. Throws the files' failures with the user-facing
// message; a line at fault fails where PlaceSkyFigures reaches it.
SkyPlan ReadSkyPlan(const SkyRequest& request);

// The figures of selection (abbreviations, case ignored; empty: all) at the
// elapsed time t, with each used star's track from tFrom, with ofDate (the
// epoch's number) all on the axes of date of the epoch: each star carried
// once, and in the order the chosen segments first use them. A segment with
// a missing star is left out, and the star listed when its figure is chosen.
// Throws the failure of a line at fault (unless sky is lenient) or of a
// star's overflow at the step that reaches it, in the order of the file, and
// at the end when no segment line carries a chosen abbreviation.
SkyFigures PlaceSkyFigures(const SkyPlan& sky, const std::vector<std::string>& selection, double t,
                           std::optional<double> tFrom,
                           std::optional<double> ofDate = std::nullopt);

// The same for the request's selection at its epoch, with tracks from its
// from epoch, on the axes its sky of date asks for: the epochs read first (the epoch's failure
// before the from epoch's, both before the lines').
SkyFigures PlaceSkyFigures(const SkyPlan& sky, const SkyRequest& request);

// What a one-epoch chart draws: ReadSkyPlan, then PlaceSkyFigures.
SkyFigures GatherSkyFigures(const SkyRequest& request);

// The stereographic view of a chart of chosen figures: around their stars
// at the epoch and along their tracks.
ChartView FiguresView(const SkyFigures& sky, int width, int height);

}  // namespace vazivirire1::chart
