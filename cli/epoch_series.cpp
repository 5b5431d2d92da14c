/*
 * Runs a conversion and turns its outcome into a message and an exit status. A single epoch goes
 * through RunConversion with callbacks standing in for the window, while several go to RunSeries
 * with workers and a progress line. Both paths fill the same SeriesOutcome, which RunEpochSeries
 * then reports.
 */
#include "cli/epoch_series.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "catalogue/star_table.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/progress_line.h"
#include "conversion/series_run.h"
#include "files/file_failure.h"

namespace vazivirire1::cli {

namespace {

// The callbacks hold references to all three arguments, so these must outlive the controls. Each
// setStatus overwrites the one before, which leaves the last status in the outcome.
RunControls ControlsFor(const std::string& figure, const SeriesEpoch& epoch, std::string& status) {
  RunControls controls;
  controls.figureFileName = [&figure] { return figure; };
  controls.lineFileName = [&epoch] { return epoch.lineFile; };
  controls.epochText = [&epoch] { return epoch.text; };
  controls.setStatus = [&status](const std::string& text) { status = text; };
  controls.processPendingEvents = [] {};
  return controls;
}

}  // namespace

SeriesOutcome ConvertSeries(const SeriesRequest& request) {
  const auto table = std::make_unique<StarTable>();
  const std::size_t all = request.epochs.size();
  SeriesOutcome outcome;
  if (all == 1) {
    const RunControls controls = ControlsFor(request.figure, request.epochs[0], outcome.status);
    try {
      RunConversion(controls, *table, request.files);
    } catch (const std::runtime_error& failure) {
      outcome.failed = true;
      outcome.failure = MessageNamingFile(failure);
    }
    return outcome;
  }

  SeriesRun run;
  run.figure = request.figure;
  run.files = request.files;
  run.jobs = SeriesWorkers(request.jobs, all);
  // The note appears only when the worker count is below both --jobs and the number of epochs less
  // one. With --jobs 8 and 3 epochs, 2 workers pass silently and 1 is reported.
  if (run.jobs < std::min<std::size_t>(request.jobs, all - 1)) {
    const std::string workers = std::to_string(run.jobs);
    PrintMessage("--jobs " + std::to_string(request.jobs) + ": the open-file limit allows " +
                 workers + (run.jobs == 1 ? " worker" : " workers") + ", so " + workers +
                 (run.jobs == 1 ? " is" : " are") + " used");
  }
  ProgressLine progress(all, "epochs");
  run.written = progress.Counter();
  const SeriesResult result = RunSeries(run, request.epochs, *table);
  if (result.failed) {
    // Called before the failure is handed back, since the caller prints its message after this.
    progress.Break();
    outcome.failed = true;
    outcome.failure = result.failure;
    outcome.failedEpoch = result.failedEpoch;
    return outcome;
  }
  outcome.status =
      result.missingStars == 0 ? StatusCompleted : StarsMissingStatus(request.files.errorLog);
  return outcome;
}

int RunEpochSeries(const SeriesRequest& request) {
  const SeriesOutcome outcome = ConvertSeries(request);
  if (outcome.failed) {
    if (request.epochs.size() == 1) {
      PrintMessage(outcome.failure);
    } else {
      PrintMessage("epoch " + request.epochs[outcome.failedEpoch].text + ": " + outcome.failure);
    }
    return ExitFailed;
  }
  // The status goes to stderr when stdout carries the line file.
  std::fprintf(request.files.lineFileDescriptor == STDOUT_FILENO ? stderr : stdout, "%s\n",
               outcome.status.c_str());
  // The exit status is taken from the status text, so any text other than StatusCompleted counts
  // as stars missing.
  return outcome.status == StatusCompleted ? ExitCompleted : ExitStarsMissing;
}

}  // namespace vazivirire1::cli
