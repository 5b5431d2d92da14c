#pragma once
// A conversion at one or more epochs, the catalogue read once.

#include <cstddef>
#include <string>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/series_run.h"

namespace vazivirire1::cli {

// An epoch's text, as handed to the run, and its line file.
using SeriesEpoch = EpochLineFile;

struct SeriesRequest {
  std::string figure;
  std::vector<SeriesEpoch> epochs;  // at least one
  RunFiles files;
  unsigned jobs = 1;  // workers of a series of several epochs
};

struct SeriesOutcome {
  bool failed = false;
  std::string status;           // of the last run, when all completed
  std::string failure;          // the message, when one failed
  std::size_t failedEpoch = 0;  // the index of the epoch that failed
};

// One epoch is the window's run; several are a series (RunSeries) on
// request.jobs workers, which stops at the first epoch that fails.
SeriesOutcome ConvertSeries(const SeriesRequest& request);

// ConvertSeries, then the status on stdout or the failure on stderr (naming
// the epoch when there are several); returns the exit status.
int RunEpochSeries(const SeriesRequest& request);

}  // namespace vazivirire1::cli
