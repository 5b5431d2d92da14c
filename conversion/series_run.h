#pragma once
// A conversion at several epochs: the catalogue and the figure file read
// once, the epochs carried and written by a pool of workers, and the line
// files made durable and put in place in batches, in the order of the epochs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"

namespace vazivirire1 {

struct EpochLineFile {
  std::string text;  // the epoch as handed to the run
  std::string lineFile;
};

struct SeriesRun {
  std::string figure;
  RunFiles files;
  // Workers that carry and write epochs; at least one, and no more than
  // SeriesWorkers gives (their files must fit the open-file limit).
  unsigned jobs = 1;
  // Called on the calling thread with the count of epochs written so far,
  // in order (their files are durable and in place when RunSeries returns).
  std::function<void(std::size_t)> written;
};

struct SeriesResult {
  bool failed = false;
  std::size_t failedEpoch = 0;  // the first epoch that failed; the ones before it are in place
  std::string failure;          // its message, after its file ("FILE: ", "FILE:LINE: ")
  std::int32_t missingStars = 0;
};

// epochs (at least one) in order. Epoch 0 is a whole run (its failures and their order as
// RunConversion's, the missing stars logged); every later epoch writes what a run of its own would.
// The error log's lock is held until the series ends. A failure stops the series: the epochs before
// it end in place, those after it leave their line files as they were. Every line file is durable
// when this returns. table is refilled from the catalogue.
SeriesResult RunSeries(const SeriesRun& run, const std::vector<EpochLineFile>& epochs,
                       StarTable& table);

// The workers a series of epochs may use for jobs asked: no more than its
// later epochs, and no more than the open files allow once their limit is
// raised as far as it may be (RaiseOpenFileLimit); at least one.
unsigned SeriesWorkers(unsigned jobs, std::size_t epochs);

}  // namespace vazivirire1
