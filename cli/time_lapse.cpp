#include "cli/time_lapse.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "files/file_failure.h"
#include "files/line_file_batch.h"

namespace vazivirire1::cli {

namespace {

// Pictures put in place together; with the workers' frames this bounds the
// temporary files open at once.
constexpr std::size_t BatchFrames = 16;

struct FrameWork {
  bool done = false;
  Frame frame;
  std::string failure;
  std::exception_ptr other;  // anything else, passed on as it is
};

FrameWork DrawFrame(const TimeLapse& lapse, std::size_t i, unsigned worker) {
  FrameWork work;
  work.done = true;
  try {
    work.frame = lapse.draw(i, worker);
  } catch (const std::runtime_error& failure) {
    work.failure = MessageNamingFile(failure);
  } catch (...) {
    work.other = std::current_exception();
  }
  return work;
}

// Workers that draw the frames in order of taking, each taken once, at most
// a window beyond the frames in place.
class FramePool {
 public:
  explicit FramePool(const TimeLapse& lapse)
      : lapse_(lapse),
        window_(BatchFrames + lapse.workers),
        slots_(window_),
        limit_(std::min(lapse.frames, window_)) {
    for (unsigned i = 0; i < lapse.workers; ++i) workers_.emplace_back([this, i] { Work(i); });
  }
  ~FramePool() { Stop(); }
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  // Waits for frame i (taken in order) and hands it over.
  FrameWork Take(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    FrameWork& slot = slots_[i % window_];
    done_.wait(lock, [&] { return slot.done; });
    return std::exchange(slot, FrameWork{});
  }

  // Frames before i are in place.
  void InPlaceBefore(std::size_t i) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      limit_ = std::min(lapse_.frames, i + window_);
    }
    room_.notify_all();
  }

  // No further frame is taken; those in hand are finished, and their
  // temporary files removed with the pool.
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
  void Work(unsigned worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      room_.wait(lock, [&] { return stopped_ || next_ < limit_ || next_ == lapse_.frames; });
      if (stopped_ || next_ == lapse_.frames) return;
      const std::size_t i = next_++;
      lock.unlock();
      FrameWork work = DrawFrame(lapse_, i, worker);
      lock.lock();
      slots_[i % window_] = std::move(work);
      done_.notify_one();
    }
  }

  const TimeLapse& lapse_;
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable room_;  // a frame may be taken, or the pool stops
  std::condition_variable done_;  // a frame is drawn
  std::vector<FrameWork> slots_;  // frame i at i % window_
  std::size_t next_ = 0;          // the next frame to take
  std::size_t limit_;             // frames before it may be taken
  bool stopped_ = false;
  std::vector<std::thread> workers_;
};

// Puts the batch in place; false, with the result set, when a picture failed.
bool Publish(LineFileBatch& batch, std::size_t firstFrame, TimeLapseResult& result) {
  const std::size_t size = batch.Size();
  std::string failure;
  const std::size_t placed = batch.Publish(failure);
  if (placed == size) return true;
  result.failed = true;
  result.failedFrame = firstFrame + placed;
  result.failure = failure;
  return false;
}

}  // namespace

TimeLapseResult RunTimeLapse(const TimeLapse& lapse) {
  TimeLapseResult result;
  FramePool pool(lapse);
  LineFileBatch batch;
  std::size_t batchStart = 0;
  for (std::size_t i = 0; i < lapse.frames; ++i) {
    FrameWork work = pool.Take(i);
    if (work.other) {
      pool.Stop();
      std::rethrow_exception(work.other);
    }
    if (!work.frame.file) {
      pool.Stop();
      if (Publish(batch, batchStart, result)) {
        result.failed = true;
        result.failedFrame = i;
        result.failure = work.failure;
      }
      return result;
    }
    if (i == 0) result.missing = std::move(work.frame.missing);
    batch.Add(std::move(work.frame.file));
    if (batch.Size() == BatchFrames || i + 1 == lapse.frames) {
      if (!Publish(batch, batchStart, result)) {
        pool.Stop();
        return result;
      }
      batchStart = i + 1;
      pool.InPlaceBefore(batchStart);
      if (lapse.placed) lapse.placed(batchStart);
    }
  }
  return result;
}

}  // namespace vazivirire1::cli
