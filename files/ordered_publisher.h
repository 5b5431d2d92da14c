#pragma once
// Files made on workers and put in place in their order, in batches
// (LineFileBatch): a series' line files, a time-lapse's pictures. At most a
// window of items is made beyond those in place, which bounds the memory and
// the descriptors held; a failure stops the call, the files before it in
// place and those after it left as they were.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/file_failure.h"
#include "files/line_file_batch.h"
#include "files/line_file_replacement.h"
#include "files/ordered_pool.h"

namespace vazivirire1 {

struct PublishSettings {
  std::size_t batch = 32;   // files put in place together
  std::size_t window = 64;  // items made beyond those in place, at most
  unsigned workers = 1;     // 1: each item made on the calling thread
  // The files of a batch put in place are let go of on the workers, which
  // closes the files they replaced (and frees their blocks) off this thread.
  bool dropOnWorkers = false;
};

struct PublishOutcome {
  bool failed = false;
  std::size_t failedItem = 0;  // the first that failed; those before it are in place
  std::string failure;         // its message, naming its file
};

// The processors this process may run on (at least one).
unsigned AvailableProcessors();

// Every name of a call looked at (CheckLinksOf) before its first file is
// written, so that a name refused later leaves every file as it was: the
// first refused is the failed item.
PublishOutcome CheckNames(const std::vector<std::string>& names);

// Makes the items first..end-1 with make(i, worker), worker from 0 to
// settings.workers - 1 (one item at a time each); make throws
// std::runtime_error with the user-facing message. Each item, in order, is
// handed to took on the calling thread, and its file (Item::file, finished)
// goes into batch after those batch already holds (the items just before
// first); done is then told the count of items done so far, first included.
// Every file in place is durable when this returns. Anything but a
// std::runtime_error that make throws is thrown again here, once the
// workers have stopped.
template <typename Item>
PublishOutcome PublishInOrder(LineFileBatch& batch, std::size_t first, std::size_t end,
                              const PublishSettings& settings,
                              const std::function<Item(std::size_t, unsigned)>& make,
                              const std::function<void(std::size_t, Item&)>& took,
                              const std::function<void(std::size_t)>& done) {
  struct Made {
    std::optional<Item> item;
    std::string failure;
    std::exception_ptr other;
  };
  const auto makeOne = [&make](std::size_t i, unsigned worker) {
    Made made;
    try {
      made.item.emplace(make(i, worker));
    } catch (const std::runtime_error& failure) {
      made.failure = MessageNamingFile(failure);
    } catch (...) {
      made.other = std::current_exception();
    }
    return made;
  };
  using Pool = OrderedPool<Made, std::unique_ptr<LineFileReplacement>>;
  std::unique_ptr<Pool> pool;
  if (settings.workers > 1 && first < end) {
    pool = std::make_unique<Pool>(first, end, settings.window, settings.workers, makeOne);
  }
  PublishOutcome outcome;
  std::size_t batchStart = first - batch.Size();
  // Puts the batch in place; false, with the outcome set, when a file failed.
  const auto publish = [&](bool drop) {
    const std::size_t size = batch.Size();
    std::vector<std::unique_ptr<LineFileReplacement>> placed;
    const std::size_t inPlace = batch.Publish(outcome.failure, drop ? &placed : nullptr);
    if (drop) pool->Drop(std::move(placed));
    if (inPlace == size) return true;
    outcome.failed = true;
    outcome.failedItem = batchStart + inPlace;
    return false;
  };
  for (std::size_t i = first; i < end; ++i) {
    Made made = pool ? pool->Take(i) : makeOne(i, 0);
    if (made.other) {
      pool.reset();
      std::rethrow_exception(made.other);
    }
    if (!made.item) {
      pool.reset();
      if (publish(false)) {
        outcome.failed = true;
        outcome.failedItem = i;
        outcome.failure = made.failure;
      }
      return outcome;
    }
    if (took) took(i, *made.item);
    batch.Add(std::move(made.item->file));
    if (batch.Size() == settings.batch || i + 1 == end) {
      if (!publish(pool && settings.dropOnWorkers && i + 1 < end)) return outcome;
      batchStart = i + 1;
      if (pool) pool->InPlaceBefore(batchStart);
    }
    if (done) done(i + 1);
  }
  if (batch.Size() > 0) publish(false);
  return outcome;
}

}  // namespace vazivirire1
