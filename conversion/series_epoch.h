#pragma once
// One epoch of a series, from the figure read once: each distinct star
// carried once, then the steps of the figure in order.

#include <cstdint>
#include <vector>

#include "catalogue/star_table.h"
#include "conversion/series_figure.h"
#include "conversion/star_at_epoch.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

// The figure's stars at one epoch; kept by a caller between epochs so that
// its room is reused.
struct CarriedStars {
  std::vector<EndPoint> ends;
  std::vector<char> endText;            // LineFileEndBytes per star
  std::vector<std::uint8_t> fits;       // the star's end text holds its numbers
  std::vector<std::uint8_t> overflows;  // carrying the star overflowed
};

// Writes the line file (or, as the figure asks, its GeoJSON) of the epoch t
// years from the catalogue epoch to lines, and each missing star to errorLog unless it is null; the
// bytes, the failures and their order are those of a run of the same figure. Returns the count of
// missing stars.
std::int32_t WriteSeriesEpoch(const SeriesFigure& figure, double t, TextFileWriter& lines,
                              TextFileWriter* errorLog, CarriedStars& carried);

}  // namespace vazivirire1
