#include "cli/time_lapse.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "conversion/ordered_pool.h"
#include "files/file_failure.h"
#include "files/line_file_batch.h"

namespace vazivirire1::cli {

namespace {

// Pictures put in place together; with the workers' frames this bounds the
// temporary files open at once.
constexpr std::size_t BatchFrames = 16;

struct FrameWork {
  Frame frame;
  std::string failure;
  std::exception_ptr other;  // anything else, passed on as it is
};

FrameWork DrawFrame(const TimeLapse& lapse, std::size_t i, unsigned worker) {
  FrameWork work;
  try {
    work.frame = lapse.draw(i, worker);
  } catch (const std::runtime_error& failure) {
    work.failure = MessageNamingFile(failure);
  } catch (...) {
    work.other = std::current_exception();
  }
  return work;
}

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
  // Workers that draw the frames, at most a window beyond the frames in place.
  OrderedPool<FrameWork> pool(
      0, lapse.frames, BatchFrames + lapse.workers, lapse.workers,
      [&lapse](std::size_t i, unsigned worker) { return DrawFrame(lapse, i, worker); });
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
