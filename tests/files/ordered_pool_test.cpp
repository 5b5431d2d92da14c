// The pool of workers behind a series and a time-lapse: items handed over in
// order, none made beyond the window past the items in place, and dropped
// things let go of on the workers.

#include "files/ordered_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vazivirire1 {
namespace {

// Carries the index and worker number the pool passed to the maker, so that the test can check
// both after Take.
struct Made {
  std::size_t i = 0;
  unsigned worker = 0;
};

TEST(OrderedPool, HandsOverInOrderWithinTheWindow) {
  constexpr std::size_t First = 3;
  constexpr std::size_t End = 200;
  constexpr std::size_t Window = 5;
  constexpr unsigned Workers = 4;
  std::atomic<std::size_t> highest{0};
  // Indexed by item number from 0, so that the items below First have counters too and can be
  // shown never to be made.
  std::vector<std::atomic<int>> times(End);
  OrderedPool<Made> pool(First, End, Window, Workers, [&](std::size_t i, unsigned worker) {
    ++times[i];
    std::size_t seen = highest.load();
    // Raises highest to i unless it is already there; a failed exchange reloads seen, so a larger
    // value from another worker ends the loop.
    while (seen < i && !highest.compare_exchange_weak(seen, i)) {
    }
    return Made{i, worker};
  });
  std::size_t inPlace = First;
  for (std::size_t i = First; i < End; ++i) {
    const Made made = pool.Take(i);
    EXPECT_EQ(made.i, i);
    EXPECT_LT(made.worker, Workers);
    // With inPlace at 4 the bound is 9, so item 8 may be made but not 9. inPlace moves only at
    // every third item, which the window of 5 leaves room for.
    EXPECT_LT(highest.load(), std::min(End, inPlace + Window));
    if (i % 3 == 0) {
      inPlace = i + 1;
      pool.InPlaceBefore(inPlace);
    }
  }
  pool.Stop();
  for (std::size_t i = 0; i < End; ++i) EXPECT_EQ(times[i].load(), i < First ? 0 : 1) << i;
}

// Notes the thread it is let go of on.
class Noted {
 public:
  Noted(std::mutex& mutex, std::vector<std::thread::id>& threads)
      : mutex_(&mutex), threads_(&threads) {}
  // Neither copied nor moved, so each object adds exactly one thread id.
  Noted(const Noted&) = delete;
  Noted& operator=(const Noted&) = delete;
  Noted(Noted&&) = delete;
  Noted& operator=(Noted&&) = delete;
  ~Noted() {
    const std::lock_guard<std::mutex> lock(*mutex_);
    threads_->push_back(std::this_thread::get_id());
  }

 private:
  std::mutex* mutex_;
  std::vector<std::thread::id>* threads_;
};

TEST(OrderedPool, DroppedThingsAreLetGoOfOnTheWorkers) {
  // Declared before the pool, so that both outlive it: ~Noted uses them on the workers.
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  OrderedPool<Made, std::unique_ptr<Noted>> pool(0, 4, 2, 3, [](std::size_t i, unsigned worker) {
    return Made{i, worker};
  });
  EXPECT_EQ(pool.Take(0).i, 0U);
  std::vector<std::unique_ptr<Noted>> things;
  things.reserve(10);
  for (int k = 0; k < 10; ++k) things.push_back(std::make_unique<Noted>(mutex, threads));
  pool.Drop(std::move(things));
  for (std::size_t i = 1; i < 4; ++i) {
    pool.InPlaceBefore(i);
    EXPECT_EQ(pool.Take(i).i, i);
  }
  // Comes before the lock below, since ~Noted needs the same mutex; all ten drops must be done by
  // the count.
  pool.Stop();
  const std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(threads.size(), 10U);
  for (const std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace vazivirire1
