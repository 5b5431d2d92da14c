#pragma once
// The heart of a run once its files are open, shared by the window's run
// and the first epoch of a series: the catalogue, the epoch, then the figure
// file read, carried and written line by line, each missing star logged as
// it comes.

#include <cstdint>
#include <memory>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "conversion/figure_plan.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

struct FirstEpoch {
  std::int32_t missingStars = 0;
  std::unique_ptr<HipStars> hipStars;  // the HIP form's stars, which the plan points into
  FigurePlan plan;                     // the whole figure's, when kept
};

// Refills table from the catalogue (with the stars by HIP number for such a
// figure file), reads the epoch from controls, then converts figure into
// lines and errorLog, processing pending events after each line. With
// keepPlan, the whole plan is kept for further epochs and the figure file is
// closed once read; otherwise each line's steps are let go once written, and the
// caller closes the file. Throws a run's failures, in a run's order.
FirstEpoch ConvertFirstEpoch(const RunControls& controls, const RunFiles& files,
                             TextFileReader& figure, TextFileWriter& lines,
                             TextFileWriter& errorLog, StarTable& table, bool keepPlan);

}  // namespace vazivirire1
