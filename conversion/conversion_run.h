#pragma once

#include <string>

#include "catalogue/catalogue_loader.h"
#include "catalogue/star_table.h"
#include "conversion/run_controls.h"

namespace vazivirire1 {

inline constexpr const char* ErrorLogFileName = "Error.txt";
inline constexpr const char* StatusCompleted = "Completed!";
inline constexpr const char* StatusStarsMissing = "Error! see Error.txt";

// The two files a run uses beside the figure and line files. The window
// uses the fixed names.
struct RunFiles {
  std::string catalogue = CatalogueFileName;
  std::string errorLog = ErrorLogFileName;
};

// The status of a run that ended with stars missing: "Error! see " and the
// error log's name.
std::string StarsMissingStatus(const std::string& errorLogName);

// One conversion run: reads the figure file, refills table from the
// catalogue, carries every star to the epoch and writes the line file and the
// error log. Ends with the status set, or throws std::runtime_error carrying
// the user-facing message after closing its files. The line file is replaced
// only when the run ends normally. A series of epochs is RunSeries.
void RunConversion(const RunControls& controls, StarTable& table, const RunFiles& files = {});

}  // namespace vazivirire1
