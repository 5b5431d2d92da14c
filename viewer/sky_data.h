#pragma once
// What the sky viewer reads once: the catalogue and the figure file's
// segments, so that any epoch is drawn without reading a file again. A line
// or a star that cannot be used is set aside with its message, and the rest
// is kept.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "chart/sky_figures.h"
#include "conversion/figure_form.h"

namespace vazivirire1::viewer {

struct SkyData {
  struct Star {
    std::string field;       // the star-number text of the figure file
    double magnitude;        // NaN when the catalogue gives none
    int hr;                  // of its catalogue line
    const StarEntry* entry;  // its values, in table or hipStars
  };
  struct Segment {
    std::string abbreviation;  // columns 1-4, trimmed, or the HIP form's first word
    std::size_t first;         // indices into stars
    std::size_t second;
  };

  std::unique_ptr<StarTable> table = std::make_unique<StarTable>();
  std::unique_ptr<HipStars> hipStars = std::make_unique<HipStars>();  // for the HIP form
  std::vector<Star> stars;        // each once, in the order of first use
  std::vector<Segment> segments;  // those whose two stars are found, in file order
  // The messages of what could not be used: the figure file or catalogue
  // that did not read, a line whose star number does not read, each missing
  // star once.
  std::vector<std::string> problems;
};

// Reads the figure file and the catalogue in the order of a conversion run.
// Never throws for the files' content or absence: a failure becomes a
// problem, and what was read before it stays.
SkyData LoadSkyData(const std::string& figureName, const std::string& catalogueName,
                    FigureForm figureForm = FigureForm::Hr);

// The figures of selection (abbreviations, case ignored; empty: all) at the
// elapsed time t, with tracks from tFrom: what GatherSkyFigures gives for the
// same request, in the same order. Throws the propagation's failure.
chart::SkyFigures PlaceSky(const SkyData& data, const std::vector<std::string>& selection, double t,
                           std::optional<double> tFrom);

// The abbreviations of selection that no segment carries.
std::vector<std::string> UnknownFigures(const SkyData& data,
                                        const std::vector<std::string>& selection);

}  // namespace vazivirire1::viewer
