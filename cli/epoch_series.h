#pragma once
// A conversion at one or more epochs, the catalogue read once.

#include <cstddef>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"

namespace vazivirire1::cli {

struct SeriesEpoch {
  std::string text;      // the epoch as handed to the run
  std::string lineFile;  // its line file
};

struct SeriesRequest {
  std::string figure;
  std::vector<SeriesEpoch> epochs;  // at least one
  RunFiles files;
  bool showProgress = false;  // "N/M epochs" on stderr after each epoch
};

struct SeriesOutcome {
  bool failed = false;
  std::string status;           // of the last run, when all completed
  std::string failure;          // the message, when one failed
  std::size_t failedEpoch = 0;  // the index of the epoch that failed
  bool ofTheSeries = false;     // the failure is the whole series', not one epoch's
};

// Runs the first epoch as the window's run and each further one as a
// further epoch of the same table, until one fails.
SeriesOutcome ConvertSeries(const SeriesRequest& request);

// ConvertSeries, then the status on stdout or the failure on stderr (naming
// the epoch when there are several); returns the exit status.
int RunEpochSeries(const SeriesRequest& request);

}  // namespace vazivirire1::cli
