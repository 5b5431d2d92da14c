#include "conversion/series_run.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

#include "astrometry/floating_point_mode.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/hip_stars.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/first_epoch.h"
#include "conversion/line_output.h"
#include "conversion/ordered_pool.h"
#include "conversion/star_carrier.h"
#include "files/file_failure.h"
#include "files/held_descriptor.h"
#include "files/line_file_batch.h"
#include "files/line_file_replacement.h"
#include "files/link_free_path.h"
#include "files/open_file_limit.h"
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
  std::unique_ptr<LineFileReplacement> file;  // finished, when it succeeded
  std::string failure;                        // a run's failure
  std::exception_ptr other;                   // anything else, passed on as it is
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
  try {
    auto file = std::make_unique<LineFileReplacement>(epoch.lineFile, true);
    file->EmptyInPlace();
    stars.Start(ElapsedYears(epoch.text),
                files.ofDate ? std::optional<double>(EpochYears(epoch.text)) : std::nullopt);
    stars.Carry(plan);
    const std::unique_ptr<LineOutput> output =
        LineOutput::Make(files.lineForm, file->Lines(), nullptr);
    EmitSteps(plan, 0, stars, *output);
    output->Finish();
    work.missingStars = output->MissingStars();
    file->Finish();
    work.file = std::move(file);
  } catch (const std::runtime_error& failure) {
    work.failure = MessageNamingFile(failure);
  } catch (...) {
    work.other = std::current_exception();
  }
  return work;
}

// Workers that write the later epochs, at most a window ahead of the
// epochs in place, and close the files put in place.
using SeriesPool = OrderedPool<EpochWork, std::unique_ptr<LineFileReplacement>>;

// Publishes the batch; false, with the result set, when a file failed.
// With pool, its workers close the files put in place.
bool PublishBatch(LineFileBatch& batch, std::size_t firstEpoch, SeriesResult& result,
                  SeriesPool* pool = nullptr) {
  const std::size_t size = batch.Size();
  std::string failure;
  std::vector<std::unique_ptr<LineFileReplacement>> files;
  const std::size_t placed = batch.Publish(failure, pool != nullptr ? &files : nullptr);
  if (pool != nullptr) pool->Drop(std::move(files));
  if (placed == size) return true;
  result.failed = true;
  result.failedEpoch = firstEpoch + placed;
  result.failure = failure;
  return false;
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
  // Every name is looked at before the first file is written, so that a
  // name refused later leaves every file as it was.
  for (std::size_t i = 0; i < epochs.size(); ++i) {
    try {
      CheckLinksOf(epochs[i].lineFile);
    } catch (const std::runtime_error& failure) {
      result.failed = true;
      result.failedEpoch = i;
      result.failure = MessageNamingFile(failure);
      return result;
    }
  }
  // Held until the last epoch is in place, so that no other run in the
  // folder mixes its files in.
  HeldDescriptor errorLogLock;
  FirstEpoch first;
  std::unique_ptr<LineFileReplacement> firstFile;
  try {
    first = RunFirstEpoch(run, epochs[0], table, errorLogLock, firstFile);
  } catch (const std::runtime_error& failure) {
    result.failed = true;
    result.failure = MessageNamingFile(failure);
    return result;
  }
  result.missingStars = first.missingStars;

  LineFileBatch batch;
  batch.Add(std::move(firstFile));
  if (run.written) run.written(1);
  std::size_t batchStart = 0;
  // One job writes the epochs on this thread, in order.
  StarCarrier carried;
  std::vector<StarCarrier> workerCarried(run.jobs);  // each worker's own
  std::unique_ptr<SeriesPool> pool;
  RaiseOpenFileLimit(DescriptorsFor(run.jobs));
  if (run.jobs > 1) {
    pool = std::make_unique<SeriesPool>(
        1, epochs.size(), WindowEpochs(run.jobs), run.jobs, [&](std::size_t i, unsigned worker) {
          return WriteLaterEpoch(first.plan, run.files, epochs[i], workerCarried[worker]);
        });
  }
  const auto stop = [&] {
    if (pool) pool->Stop();
  };
  for (std::size_t i = 1; i < epochs.size(); ++i) {
    EpochWork work =
        pool ? pool->Take(i) : WriteLaterEpoch(first.plan, run.files, epochs[i], carried);
    if (work.other) {
      stop();
      std::rethrow_exception(work.other);
    }
    if (!work.file) {
      stop();
      if (PublishBatch(batch, batchStart, result)) {
        result.failed = true;
        result.failedEpoch = i;
        result.failure = work.failure;
      }
      return result;
    }
    result.missingStars = work.missingStars;
    batch.Add(std::move(work.file));
    if (batch.Size() == BatchEpochs) {
      if (!PublishBatch(batch, batchStart, result, pool.get())) {
        stop();
        return result;
      }
      batchStart = i + 1;
      if (pool) pool->InPlaceBefore(batchStart);
    }
    if (run.written) run.written(i + 1);
  }
  stop();
  PublishBatch(batch, batchStart, result);
  return result;
}

unsigned AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

}  // namespace vazivirire1
