#pragma once

#include "catalogue/star_table.h"
#include "conversion/run_controls.h"

namespace vazivirire1 {

inline constexpr const char* ErrorLogFileName = "Error.txt";
inline constexpr const char* StatusCompleted = "Completed!";
inline constexpr const char* StatusStarsMissing = "Error! see Error.txt";

// One conversion run: reads the figure file, refills table from the
// catalogue, carries every star to the epoch and writes the line file and the
// error log. Ends with the status set, or throws std::runtime_error carrying
// the user-facing message after closing its files. The line file is replaced
// only when the run ends normally.
void RunConversion(const RunControls& controls, StarTable& table);

}  // namespace vazivirire1
