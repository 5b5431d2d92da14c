#pragma once
// Pictures at many epochs in one call, a time-lapse: drawn by a pool of
// workers, at most a window of them ahead of those in place, and put in
// place in batches in the order of the epochs, each replaced as safely as
// one picture (see LineFileBatch).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/line_file_replacement.h"

namespace vazivirire1::cli {

struct Frame {
  std::unique_ptr<LineFileReplacement> file;  // finished, not yet in place
  std::vector<std::string> missing;           // the messages of stars left out
};

struct TimeLapse {
  std::size_t frames = 0;
  unsigned workers = 1;  // at least one
  // Draws frame i into its finished file on the worker numbered worker
  // (from 0, one frame at a time each). Throws std::runtime_error with the
  // user-facing message.
  std::function<Frame(std::size_t frame, unsigned worker)> draw;
  // Called on the calling thread with the count of frames drawn so far, in
  // order (their pictures are in place when RunTimeLapse returns).
  std::function<void(std::size_t)> drawn;
};

struct TimeLapseResult {
  bool failed = false;
  std::size_t failedFrame = 0;       // the first that failed; those before it are in place
  std::string failure;               // its message
  std::vector<std::string> missing;  // of the first frame
};

// Every frame, or up to the first that fails: those after it leave their
// pictures as they were. Every picture in place is durable when it returns.
TimeLapseResult RunTimeLapse(const TimeLapse& lapse);

}  // namespace vazivirire1::cli
