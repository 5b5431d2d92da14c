#include "cli/epoch_series.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "catalogue/star_table.h"
#include "cli/exit_status.h"

namespace vazivirire1::cli {

namespace {

RunControls ControlsFor(const std::string& figure, const SeriesEpoch& epoch,
                        std::string& status) {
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

int RunEpochSeries(const SeriesRequest& request) {
  const auto table = std::make_unique<StarTable>();
  const std::size_t all = request.epochs.size();
  std::string status;
  for (std::size_t i = 0; i < all; ++i) {
    const SeriesEpoch& epoch = request.epochs[i];
    const RunControls controls = ControlsFor(request.figure, epoch, status);
    try {
      if (i == 0) {
        RunConversion(controls, *table, request.files);
      } else {
        RunFurtherEpoch(controls, *table, request.files);
      }
    } catch (const std::runtime_error& failure) {
      if (request.showProgress && i > 0) std::fputc('\n', stderr);
      if (all == 1) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, failure.what());
      } else {
        std::fprintf(stderr, "%s: epoch %s: %s\n", ProgramName, epoch.text.c_str(),
                     failure.what());
      }
      return ExitFailed;
    }
    if (request.showProgress) ShowProgress(i + 1, all);
  }
  std::printf("%s\n", status.c_str());
  return status == StatusCompleted ? ExitCompleted : ExitStarsMissing;
}

}  // namespace vazivirire1::cli
