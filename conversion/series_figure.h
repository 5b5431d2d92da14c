#pragma once
// The figure file of a series, read once: what each segment line asks for,
// with its stars numbered among the distinct stars of the figure, so that
// every epoch carries each star once and writes the same bytes as a run that
// reads the file.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "conversion/figure_form.h"
#include "conversion/segment_output.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

// What one segment line does at every epoch, in the order of the figure.
struct FigureStep {
  enum class Kind : std::uint8_t {
    Segment,        // both stars found: a line-file line
    FirstMissing,   // log the first field's text
    SecondMissing,  // carry the first star (its overflow first), then log the second text
    SecondFails,    // carry the first star, then fail with the second field's message
    Failure,        // fail with the message (the last step)
  };
  Kind kind;
  std::uint32_t first = 0;   // index into SeriesFigure::stars
  std::uint32_t second = 0;  // index into SeriesFigure::stars (Segment only)
  // Index into SeriesFigure::texts (all but Segment), or, for a Segment of a
  // figure written as GeoJSON, into SeriesFigure::ids.
  std::uint32_t text = 0;
};

struct SeriesFigure {
  // The catalogue values of each star, each once, in the order first met;
  // they point into the table or the HIP stars the figure was read with.
  std::vector<const StarEntry*> stars;
  std::vector<FigureStep> steps;
  std::vector<std::string> texts;  // field texts to log and failure messages
  std::string file;                // the figure file's name, for the failure
  std::int64_t failureLine = 0;    // the line of a failing step's content; 0 for none
  std::vector<std::string> ids;    // the figures' abbreviations, for GeoJSON
  FigureForm form = FigureForm::Hr;
  LineForm lineForm = LineForm::LineFile;  // what each epoch writes
};

// Reads figure to its end (or to the first failure, which becomes the last
// step) and closes it. table decides which stars are missing, as a run's
// lookups do; the steps are those of a run of the figure at any epoch. With
// hipStars the figure file names its stars by HIP number and they are looked
// up there; both must outlive the figure.
SeriesFigure ReadSeriesFigure(TextFileReader& figure, const StarTable& table,
                              const HipStars* hipStars = nullptr,
                              LineForm lineForm = LineForm::LineFile);

}  // namespace vazivirire1
