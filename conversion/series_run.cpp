#include "conversion/series_run.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "catalogue/catalogue_loader.h"
#include "catalogue/hip_stars.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/series_epoch.h"
#include "conversion/series_figure.h"
#include "files/file_failure.h"
#include "files/held_descriptor.h"
#include "files/line_file_batch.h"
#include "files/line_file_replacement.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

namespace {

// Line files put in place together; the most epochs taken but not yet in
// place (the window) bounds memory and descriptors.
constexpr std::size_t BatchEpochs = 32;
constexpr int DropsAtOnce = 4;  // files put in place that a worker closes in one go
std::size_t WindowEpochs(unsigned jobs) { return 2 * BatchEpochs + 2 * std::size_t{jobs}; }

// Each epoch in the window holds its temporary file and the file it replaces
// open until its batch is put in place, the replaced ones of a batch stay
// open until a worker closes them, and each worker has one more while it
// writes: raises the process's soft limit of open files towards its hard
// limit when that is fewer (a shortfall shows as "Too many open files").
void EnsureDescriptors(unsigned jobs) {
  constexpr rlim_t Spare = 64;  // the program's own, the folders' syncs
  const rlim_t needed = 2 * WindowEpochs(jobs) + jobs + BatchEpochs + Spare;
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= needed) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

// One later epoch, written by a worker.
struct EpochWork {
  bool done = false;
  std::unique_ptr<LineFileReplacement> file;  // finished, when it succeeded
  std::string failure;                        // a run's failure
  std::exception_ptr other;                   // anything else, passed on as it is
  std::int32_t missingStars = 0;
};

// What epoch 0 leaves for the others.
struct FirstEpoch {
  std::unique_ptr<HipStars> hipStars;  // for a figure file by HIP number; the figure's stars
  SeriesFigure figure;
  std::unique_ptr<LineFileReplacement> file;
  std::int32_t missingStars = 0;
};

// Epoch 0 in the order of a whole run: the figure opened, the line file
// created, the error log taken, the catalogue loaded, the epoch read, then
// the figure's lines (read once here for every epoch).
// The error log is closed with epoch 0, its lock kept in errorLogLock.
FirstEpoch RunFirstEpoch(const SeriesRun& run, const EpochLineFile& epoch, StarTable& table,
                         HeldDescriptor& errorLogLock) {
  TextFileReader figureFile(run.figure);
  FirstEpoch first;
  first.file = std::make_unique<LineFileReplacement>(epoch.lineFile, true);
  TextFileWriter errorLog = CreateErrorLog(run.files.errorLog);
  errorLogLock.Hold(errorLog.Descriptor());
  first.file->EmptyInPlace();
  try {
    if (run.files.figureForm == FigureForm::Hip) first.hipStars = std::make_unique<HipStars>();
    LoadStarCatalogue(table, run.files.catalogue, nullptr, first.hipStars.get());
    const double t = ElapsedYears(epoch.text);
    first.figure = ReadSeriesFigure(figureFile, table, first.hipStars.get(), run.files.lineForm);
    CarriedStars carried;
    first.missingStars = WriteSeriesEpoch(first.figure, t, first.file->Lines(), &errorLog, carried);
    first.file->Finish();
    errorLog.Close();
  } catch (...) {
    first.file->Discard();
    errorLog.CloseQuietly();
    throw;
  }
  return first;
}

// A later epoch: the same run without the catalogue load and the error log,
// in the same order (line file, epoch, lines).
EpochWork WriteLaterEpoch(const SeriesFigure& figure, const EpochLineFile& epoch,
                          CarriedStars& carried) {
  EpochWork work;
  work.done = true;
  try {
    auto file = std::make_unique<LineFileReplacement>(epoch.lineFile, true);
    file->EmptyInPlace();
    const double t = ElapsedYears(epoch.text);
    work.missingStars = WriteSeriesEpoch(figure, t, file->Lines(), nullptr, carried);
    file->Finish();
    work.file = std::move(file);
  } catch (const std::runtime_error& failure) {
    work.failure = MessageNamingFile(failure);
  } catch (...) {
    work.other = std::current_exception();
  }
  return work;
}

// Workers that write the later epochs, each taken once, at most a window
// ahead of the epochs in place.
class SeriesPool {
 public:
  SeriesPool(const SeriesRun& run, const std::vector<EpochLineFile>& epochs,
             const SeriesFigure& figure)
      : run_(run),
        epochs_(epochs),
        figure_(figure),
        window_(WindowEpochs(run.jobs)),
        slots_(window_),
        limit_(std::min(epochs.size(), 1 + window_)) {}

  ~SeriesPool() { Stop(); }
  SeriesPool(const SeriesPool&) = delete;
  SeriesPool& operator=(const SeriesPool&) = delete;

  void Start() {
    for (unsigned i = 0; i < run_.jobs; ++i) workers_.emplace_back([this] { Work(); });
  }

  // Waits for epoch i (taken in order, from 1) and hands it over.
  EpochWork Take(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    EpochWork& slot = slots_[i % window_];
    done_.wait(lock, [&] { return slot.done; });
    return std::exchange(slot, EpochWork{});
  }

  // Epochs before i are in place: workers may take up to a window beyond.
  void InPlaceBefore(std::size_t i) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      limit_ = std::min(epochs_.size(), i + window_);
    }
    room_.notify_all();
  }

  // Files put in place, for the workers to close (and so the files they
  // replaced to be freed) before they take further epochs.
  void Drop(std::vector<std::unique_ptr<LineFileReplacement>> files) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (auto& file : files) toDrop_.push_back(std::move(file));
    }
    room_.notify_all();
  }

  // No further epoch is taken; those in hand are finished, then dropped
  // with the pool (their temporary files removed).
  void Stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

 private:
  void Work() {
    CarriedStars carried;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      room_.wait(lock, [&] {
        return stopped_ || !toDrop_.empty() || next_ < limit_ || next_ == epochs_.size();
      });
      if (!toDrop_.empty()) {
        std::vector<std::unique_ptr<LineFileReplacement>> files;
        for (int k = 0; k < DropsAtOnce && !toDrop_.empty(); ++k) {
          files.push_back(std::move(toDrop_.back()));
          toDrop_.pop_back();
        }
        lock.unlock();
        files.clear();
        lock.lock();
        continue;
      }
      if (stopped_ || next_ == epochs_.size()) return;
      const std::size_t i = next_++;
      lock.unlock();
      EpochWork work = WriteLaterEpoch(figure_, epochs_[i], carried);
      lock.lock();
      slots_[i % window_] = std::move(work);
      done_.notify_one();
    }
  }

  const SeriesRun& run_;
  const std::vector<EpochLineFile>& epochs_;
  const SeriesFigure& figure_;
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable room_;  // an epoch may be taken, or the pool stops
  std::condition_variable done_;  // an epoch is written
  std::vector<EpochWork> slots_;  // epoch i at i % window_
  std::vector<std::unique_ptr<LineFileReplacement>> toDrop_;
  std::size_t next_ = 1;  // the next epoch to take
  std::size_t limit_;     // epochs before it may be taken
  bool stopped_ = false;
  std::vector<std::thread> workers_;
};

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

SeriesResult RunSeries(const SeriesRun& run, const std::vector<EpochLineFile>& epochs,
                       StarTable& table) {
  SeriesResult result;
  // Held until the last epoch is in place, so that no other run in the
  // folder mixes its files in.
  HeldDescriptor errorLogLock;
  FirstEpoch first;
  try {
    first = RunFirstEpoch(run, epochs[0], table, errorLogLock);
  } catch (const std::runtime_error& failure) {
    result.failed = true;
    result.failure = MessageNamingFile(failure);
    return result;
  }
  result.missingStars = first.missingStars;

  LineFileBatch batch;
  batch.Add(std::move(first.file));
  if (run.written) run.written(1);
  std::size_t batchStart = 0;
  // One job writes the epochs on this thread, in order.
  std::unique_ptr<SeriesPool> pool;
  CarriedStars carried;
  EnsureDescriptors(run.jobs);
  if (run.jobs > 1) {
    pool = std::make_unique<SeriesPool>(run, epochs, first.figure);
    pool->Start();
  }
  const auto stop = [&] {
    if (pool) pool->Stop();
  };
  for (std::size_t i = 1; i < epochs.size(); ++i) {
    EpochWork work = pool ? pool->Take(i) : WriteLaterEpoch(first.figure, epochs[i], carried);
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
