#include "cli/time_lapse.h"

#include <utility>

#include "files/line_file_batch.h"
#include "files/ordered_publisher.h"

namespace vazivirire1::cli {

namespace {

// Pictures put in place together; with the workers' frames this bounds the
// temporary files open at once.
constexpr std::size_t BatchFrames = 16;

}  // namespace

TimeLapseResult RunTimeLapse(const TimeLapse& lapse) {
  TimeLapseResult result;
  PublishSettings settings;
  settings.batch = BatchFrames;
  settings.window = BatchFrames + lapse.workers;
  settings.workers = lapse.workers;
  // The pictures replaced are let go of on the workers, off the thread that
  // puts the next batches in place.
  settings.dropOnWorkers = true;
  LineFileBatch batch;
  const PublishOutcome outcome = PublishInOrder<Frame>(
      batch, 0, lapse.frames, settings, lapse.draw,
      [&result](std::size_t i, Frame& frame) {
        if (i == 0) result.missing = std::move(frame.missing);
      },
      lapse.drawn);
  result.failed = outcome.failed;
  result.failedFrame = outcome.failedItem;
  result.failure = outcome.failure;
  return result;
}

}  // namespace vazivirire1::cli
