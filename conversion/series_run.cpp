#include "conversion/series_run.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "astrometry/floating_point_mode.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/hip_stars.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/first_epoch.h"
#include "conversion/line_output.h"
#include "conversion/star_carrier.h"
#include "files/file_failure.h"
#include "files/held_descriptor.h"
#include "files/line_file_batch.h"
#include "files/line_file_replacement.h"
#include "files/open_file_limit.h"
#include "files/ordered_publisher.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

namespace {

// Line files put in place together; the most epochs taken but not yet in
// place (the window) bounds memory and descriptors.
constexpr std::size_t BatchEpochs = 32;
std::size_t WindowEpochs(unsigned jobs) { return 2 * BatchEpochs + 2 * std::size_t{jobs}; }

// Each epoch in the window holds its temporary file and the file it replaces
// open until its batch is put in place, the replaced ones of a batch stay
// open until a worker closes them, and each worker has one more while it
// writes; a few more are the program's own and the folders' syncs.
constexpr std::uint64_t SpareDescriptors = 64;
std::uint64_t DescriptorsFor(unsigned jobs) {
  return 2 * WindowEpochs(jobs) + jobs + BatchEpochs + SpareDescriptors;
}

// One later epoch, written by a worker.
struct EpochWork {
  std::unique_ptr<LineFileReplacement> file;  // finished
  std::int32_t missingStars = 0;
};

// Epoch 0 in the order of a whole run: the figure opened, the line file
// created, the error log taken, the catalogue loaded, the epoch read, then
// the figure's lines (read once here for every epoch).
// The error log is closed with epoch 0, its lock kept in errorLogLock.
FirstEpoch RunFirstEpoch(const SeriesRun& run, const EpochLineFile& epoch, StarTable& table,
                         HeldDescriptor& errorLogLock, std::unique_ptr<LineFileReplacement>& file) {
  TextFileReader figureFile(run.figure);
  file = std::make_unique<LineFileReplacement>(epoch.lineFile, true);
  TextFileWriter errorLog = CreateErrorLog(run.files.errorLog);
  errorLogLock.Hold(errorLog.Descriptor(), run.files.errorLog);
  file->EmptyInPlace();
  try {
    RunControls controls;
    controls.epochText = [&epoch] { return epoch.text; };
    FirstEpoch first =
        ConvertFirstEpoch(controls, run.files, figureFile, file->Lines(), errorLog, table, true);
    file->Finish();
    errorLog.Close();
    return first;
  } catch (...) {
    file->Discard();
    errorLog.CloseQuietly();
    throw;
  }
}

// A later epoch: the same run without the catalogue load and the error log,
// in the same order (line file, epoch, lines).
EpochWork WriteLaterEpoch(const FigurePlan& plan, const RunFiles& files, const EpochLineFile& epoch,
                          StarCarrier& stars) {
  EpochWork work;
  work.file = std::make_unique<LineFileReplacement>(epoch.lineFile, true);
  work.file->EmptyInPlace();
  stars.Start(ElapsedYears(epoch.text),
              files.ofDate ? std::optional<double>(EpochYears(epoch.text)) : std::nullopt);
  stars.Carry(plan);
  const std::unique_ptr<LineOutput> output =
      LineOutput::Make(files.lineForm, work.file->Lines(), nullptr);
  EmitSteps(plan, 0, stars, *output);
  output->Finish();
  work.missingStars = output->MissingStars();
  work.file->Finish();
  return work;
}

}  // namespace

unsigned SeriesWorkers(unsigned jobs, std::size_t epochs) {
  unsigned workers = static_cast<unsigned>(std::clamp<std::size_t>(epochs - 1, 1, jobs));
  const std::uint64_t limit = RaiseOpenFileLimit(DescriptorsFor(workers));
  while (workers > 1 && DescriptorsFor(workers) > limit) --workers;
  return workers;
}

SeriesResult RunSeries(const SeriesRun& run, const std::vector<EpochLineFile>& epochs,
                       StarTable& table) {
  const FloatingPointMode mode;  // the run's arithmetic, which the workers inherit
  SeriesResult result;
  std::vector<std::string> names;
  names.reserve(epochs.size());
  for (const EpochLineFile& epoch : epochs) names.push_back(epoch.lineFile);
  if (const PublishOutcome checked = CheckNames(names); checked.failed) {
    result.failed = true;
    result.failedEpoch = checked.failedItem;
    result.failure = checked.failure;
    return result;
  }
  // Held until the last epoch is in place, so that no other run in the
  // folder mixes its files in.
  HeldDescriptor errorLogLock;
  FirstEpoch first;
  LineFileBatch batch;
  try {
    std::unique_ptr<LineFileReplacement> file;
    first = RunFirstEpoch(run, epochs[0], table, errorLogLock, file);
    batch.Add(std::move(file));
  } catch (const std::runtime_error& failure) {
    result.failed = true;
    result.failure = MessageNamingFile(failure);
    return result;
  }
  result.missingStars = first.missingStars;
  if (run.written) run.written(1);

  PublishSettings settings;
  settings.batch = BatchEpochs;
  settings.window = WindowEpochs(run.jobs);
  settings.workers = run.jobs;
  settings.dropOnWorkers = true;
  RaiseOpenFileLimit(DescriptorsFor(run.jobs));
  std::vector<StarCarrier> carriers(run.jobs);  // each worker's own
  const PublishOutcome outcome = PublishInOrder<EpochWork>(
      batch, 1, epochs.size(), settings,
      [&](std::size_t i, unsigned worker) {
        return WriteLaterEpoch(first.plan, run.files, epochs[i], carriers[worker]);
      },
      [&](std::size_t, EpochWork& work) { result.missingStars = work.missingStars; }, run.written);
  result.failed = outcome.failed;
  result.failedEpoch = outcome.failedItem;
  result.failure = outcome.failure;
  return result;
}

}  // namespace vazivirire1
