#include "cli/epoch_series.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "catalogue/star_table.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "files/held_descriptor.h"
#include "files/quoting_failure.h"

namespace vazivirire1::cli {

namespace {

RunControls ControlsFor(const std::string& figure, const SeriesEpoch& epoch, std::string& status) {
  RunControls controls;
  controls.figureFileName = [&figure] { return figure; };
  controls.lineFileName = [&epoch] { return epoch.lineFile; };
  controls.epochText = [&epoch] { return epoch.text; };
  controls.setStatus = [&status](const std::string& text) { status = text; };
  controls.processPendingEvents = [] {};
  return controls;
}

void ShowProgress(std::size_t done, std::size_t all) {
  std::fprintf(stderr, "\r%s: %zu/%zu epochs", ProgramName, done, all);
  if (done == all) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

SeriesOutcome ConvertSeries(const SeriesRequest& request) {
  const auto table = std::make_unique<StarTable>();
  const std::size_t all = request.epochs.size();
  SeriesOutcome outcome;
  // Each epoch reads the figure file anew: a pipe or a terminal would give
  // the later epochs nothing, and so empty line files.
  struct stat figure {};
  if (all > 1 && stat(request.figure.c_str(), &figure) == 0 && !S_ISREG(figure.st_mode)) {
    outcome.failed = true;
    outcome.ofTheSeries = true;
    outcome.failure = "a series of epochs reads " + request.figure +
                      " once for each epoch, so it must be a regular file";
    return outcome;
  }
  // The first epoch's run takes the lock on the error log; it is held here
  // until the last epoch is done, so that no other run mixes its files in.
  HeldDescriptor errorLogLock;
  for (std::size_t i = 0; i < all; ++i) {
    const RunControls controls = ControlsFor(request.figure, request.epochs[i], outcome.status);
    try {
      if (i == 0) {
        RunConversion(controls, *table, request.files, all > 1 ? &errorLogLock : nullptr);
      } else {
        RunFurtherEpoch(controls, *table, request.files);
      }
    } catch (const std::runtime_error& failure) {
      if (request.showProgress && i > 0) std::fputc('\n', stderr);
      outcome.failed = true;
      outcome.failure = FailureMessage(failure);
      outcome.failedEpoch = i;
      return outcome;
    }
    if (request.showProgress) ShowProgress(i + 1, all);
  }
  return outcome;
}

int RunEpochSeries(const SeriesRequest& request) {
  const SeriesOutcome outcome = ConvertSeries(request);
  if (outcome.failed) {
    if (request.epochs.size() == 1 || outcome.ofTheSeries) {
      PrintMessage(outcome.failure);
    } else {
      PrintMessage("epoch " + request.epochs[outcome.failedEpoch].text + ": " + outcome.failure);
    }
    return ExitFailed;
  }
  std::printf("%s\n", outcome.status.c_str());
  return outcome.status == StatusCompleted ? ExitCompleted : ExitStarsMissing;
}

}  // namespace vazivirire1::cli
