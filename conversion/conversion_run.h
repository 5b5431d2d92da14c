#pragma once

#include <string>

#include "catalogue/catalogue_loader.h"
#include "catalogue/star_table.h"
#include "conversion/figure_form.h"
#include "conversion/line_output.h"
#include "conversion/run_controls.h"

namespace vazivirire1 {

inline constexpr const char* ErrorLogFileName = "Error.txt";
inline constexpr const char* StatusCompleted = "Completed!";

// The two files a run uses beside the figure and line files, and the forms
// of the figure and line files. The window uses the fixed names and the
// first forms.
struct RunFiles {
  std::string catalogue = CatalogueFileName;
  std::string errorLog = ErrorLogFileName;
  FigureForm figureForm = FigureForm::Hr;
  LineForm lineForm = LineForm::LineFile;
  // An open descriptor (the command line's stdout) that takes the line file
  // in place of the named file, written as it goes; -1 for the named file.
  int lineFileDescriptor = -1;
  // Each position turned onto the mean equator and equinox of the epoch,
  // not the catalogue's axes.
  bool ofDate = false;
};

// The status of a run that ended with stars missing: "Error! see " and the
// error log's name.
std::string StarsMissingStatus(const std::string& errorLogName);

// One conversion run, in these steps:
//  1. clears the status and lets it show;
//  2. opens the figure file, then the line file and the error log (a failure
//     to open one escapes at once);
//  3. refills table from the catalogue, then reads the epoch;
//  4. converts the figure line by line (ConvertFirstEpoch):
//     each star carried to the epoch once, each segment a line of the line
//     file (or, as GeoJSON, gathered and written at the end), each missing
//     star logged;
//  5. closes the three files; the new line file takes the old one's place
//     only when all three closed cleanly;
//  6. sets the status.
// A failure in steps 3 to 5 closes the files and escapes unchanged, as a
// std::runtime_error carrying the user-facing message; the earlier line file
// then stays as it was. A series of epochs is RunSeries.
void RunConversion(const RunControls& controls, StarTable& table, const RunFiles& files = {});

}  // namespace vazivirire1
