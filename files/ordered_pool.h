#pragma once
// Workers that make items in order, for PublishInOrder (ordered_publisher.h).

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vazivirire1 {

// Workers that make the items first..end-1, each taken once in order, at
// most a window beyond the items in place; the caller takes the items in
// order. Make(i, worker) makes item i on worker 0..workers-1 and throws
// nothing (a failure is part of the item). Dropped things, handed over with
// Drop, are let go of by the workers before they take further items, a few
// at a time, so that their release is off the caller's thread.
template <typename Item, typename Dropped = std::nullptr_t>
class OrderedPool {
 public:
  using Make = std::function<Item(std::size_t i, unsigned worker)>;

  OrderedPool(std::size_t first, std::size_t end, std::size_t window, unsigned workers, Make make)
      : make_(std::move(make)),
        end_(end),
        window_(window),
        slots_(window),
        next_(first),
        limit_(std::min(end, first + window)) {
    try {
      for (unsigned w = 0; w < workers; ++w) workers_.emplace_back([this, w] { Work(w); });
    } catch (...) {
      Stop();
      throw;
    }
  }

  ~OrderedPool() { Stop(); }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;
  OrderedPool(OrderedPool&&) = delete;
  OrderedPool& operator=(OrderedPool&&) = delete;

  // Waits for item i (taken in order) and hands it over.
  Item Take(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    std::optional<Item>& slot = slots_[i % window_];
    done_.wait(lock, [&] { return slot.has_value(); });
    Item item = std::move(*slot);
    slot.reset();
    return item;
  }

  // Items before i are in place: workers may take up to a window beyond.
  void InPlaceBefore(std::size_t i) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      limit_ = std::min(end_, i + window_);
    }
    room_.notify_all();
  }

  // Things for the workers to let go of before they take further items.
  void Drop(std::vector<Dropped> things) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (Dropped& thing : things) toDrop_.push_back(std::move(thing));
    }
    room_.notify_all();
  }

  // No further item is taken; those in hand are finished, then dropped
  // with the pool.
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
  static constexpr int DropsAtOnce = 4;  // things a worker lets go of in one go

  void Work(unsigned worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      room_.wait(lock,
                 [&] { return stopped_ || !toDrop_.empty() || next_ < limit_ || next_ == end_; });
      if (!toDrop_.empty()) {
        std::vector<Dropped> things;
        for (int k = 0; k < DropsAtOnce && !toDrop_.empty(); ++k) {
          things.push_back(std::move(toDrop_.back()));
          toDrop_.pop_back();
        }
        lock.unlock();
        things.clear();
        lock.lock();
        continue;
      }
      if (stopped_ || next_ == end_) return;
      const std::size_t i = next_++;
      lock.unlock();
      Item item = make_(i, worker);
      lock.lock();
      slots_[i % window_] = std::move(item);
      done_.notify_one();
    }
  }

  const Make make_;
  const std::size_t end_;
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable room_;            // an item may be taken, or the pool stops
  std::condition_variable done_;            // an item is made
  std::vector<std::optional<Item>> slots_;  // item i at i % window_
  std::vector<Dropped> toDrop_;
  std::size_t next_;   // the next item to take
  std::size_t limit_;  // items before it may be taken
  bool stopped_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace vazivirire1
