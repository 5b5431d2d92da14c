// The pending-events pump: within a run it skips the main loop between its
// runs of it, and still handles, with no more than its own calls, whatever
// became pending (a descriptor, a timer, work announced by the caller); it
// keeps the caller's floating-point status flags, and a run leaves no thread
// or descriptor behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfenv>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "platform/application.h"

namespace vazivirire1 {
namespace {

gboolean Count(gpointer counter) {
  ++*static_cast<int*>(counter);
  return G_SOURCE_REMOVE;
}

// Pumps until nothing is left from earlier tests.
void Settle() {
  for (int i = 0; i < 100; ++i) Application.ProcessMessages();
}

// Calls the pump, as the lines of a run do, until handled() or a deadline
// of seconds far beyond the pump's interval; says which.
bool PumpUntil(const std::function<bool()>& handled) {
  const gint64 end = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!handled() && g_get_monotonic_time() < end) Application.ProcessMessages();
  return handled();
}

// A pipe whose reading end the main loop watches; each write is handled once.
class WatchedPipe {
 public:
  WatchedPipe() {
    EXPECT_EQ(pipe(ends_), 0);
    channel_ = g_io_channel_unix_new(ends_[0]);
  }
  ~WatchedPipe() {
    if (source_ != 0) g_source_remove(source_);
    g_io_channel_unref(channel_);
    close(ends_[0]);
    close(ends_[1]);
  }
  void Watch() { source_ = g_io_add_watch(channel_, G_IO_IN, Readable, this); }
  void Write() { ASSERT_EQ(write(ends_[1], "x", 1), 1); }
  int Seen() const { return seen_; }

 private:
  static gboolean Readable(GIOChannel*, GIOCondition, gpointer self) {
    auto& pipe = *static_cast<WatchedPipe*>(self);
    char byte;
    EXPECT_EQ(read(pipe.ends_[0], &byte, 1), 1);
    ++pipe.seen_;
    return G_SOURCE_CONTINUE;
  }
  int ends_[2] = {-1, -1};
  GIOChannel* channel_ = nullptr;
  guint source_ = 0;
  int seen_ = 0;
};

TEST(EventPump, HandlesADescriptorThatBecomesReadyWhileTheRunPumps) {
  WatchedPipe pipe;
  const TApplication::PumpingRun pumping;
  pipe.Watch();
  Application.ExpectPendingEvents();
  Settle();
  EXPECT_EQ(pipe.Seen(), 0);
  g_usleep(20 * 1000);  // longer than the pump's interval
  pipe.Write();
  EXPECT_TRUE(PumpUntil([&] { return pipe.Seen() == 1; }));
}

TEST(EventPump, HandlesATimerThatFallsDueWhileTheRunPumps) {
  int fired = 0;
  const TApplication::PumpingRun pumping;
  g_timeout_add(30, Count, &fired);
  Application.ExpectPendingEvents();
  Settle();
  ASSERT_EQ(fired, 0);  // a hundred calls take far less than 30 ms
  EXPECT_TRUE(PumpUntil([&] { return fired == 1; }));
}

// A run sees every one of a sequence of events of either kind, and a timer
// due later does not hide a descriptor that becomes ready before it (nor
// the other way round).
TEST(EventPump, HandlesEachOfASequenceOfEvents) {
  WatchedPipe pipe;
  const TApplication::PumpingRun pumping;
  pipe.Watch();
  int fired = 0;
  g_timeout_add(60 * 1000, Count, &fired);  // due long after the test
  Application.ExpectPendingEvents();
  Settle();
  for (int round = 1; round <= 3; ++round) {
    pipe.Write();
    EXPECT_TRUE(PumpUntil([&] { return pipe.Seen() == round; })) << "write " << round;
    int soon = 0;
    g_timeout_add(10, Count, &soon);
    Application.ExpectPendingEvents();
    Settle();
    EXPECT_TRUE(PumpUntil([&] { return soon == 1; })) << "timer " << round;
  }
  EXPECT_EQ(pipe.Seen(), 3);
  EXPECT_EQ(fired, 0);
  g_source_remove_by_user_data(&fired);
}

TEST(EventPump, HandlesWorkTheCallerAnnounces) {
  int ran = 0;
  const TApplication::PumpingRun pumping;
  Settle();
  g_idle_add(Count, &ran);
  Application.ExpectPendingEvents();
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
}

TEST(EventPump, OutsideARunEveryCallIteratesInFull) {
  int ran = 0;
  Settle();
  g_idle_add(Count, &ran);
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
}

// While another thread owns the main loop the pump dispatches nothing and
// does not wait; what came meanwhile is handled by its first call after.
TEST(EventPump, WhileAnotherThreadOwnsTheLoopNothingWaitsAndNothingIsLost) {
  int ran = 0;
  const TApplication::PumpingRun pumping;
  Settle();
  std::promise<void> owned;
  std::promise<void> release;
  std::thread owner([&] {
    g_main_context_acquire(g_main_context_default());
    owned.set_value();
    release.get_future().wait();
    g_main_context_release(g_main_context_default());
  });
  owned.get_future().wait();
  g_idle_add(Count, &ran);
  Application.ExpectPendingEvents();
  Application.ProcessMessages();
  EXPECT_EQ(ran, 0);
  release.set_value();
  owner.join();
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
}

long Entries(const char* folder) {
  const std::filesystem::directory_iterator entries(folder);
  return std::distance(std::filesystem::begin(entries), std::filesystem::end(entries));
}

// The threads of the process once a joined thread has left the kernel's list
// too: it clears the joiner's wait a moment before it is gone from
// /proc/self/task. A thread still there after a second is a thread left.
long ThreadsAfterJoins(long expected) {
  const gint64 end = g_get_monotonic_time() + G_USEC_PER_SEC;
  long threads = Entries("/proc/self/task");
  while (threads != expected && g_get_monotonic_time() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    threads = Entries("/proc/self/task");
  }
  return threads;
}

// A run starts no thread and opens no descriptor: the same threads and
// descriptors before and after, and a second run pumps as the first.
TEST(EventPump, ARunLeavesNothingBehindAndTheNextRunPumpsAlike) {
  Settle();
  const long threads = ThreadsAfterJoins(1);
  const long descriptors = Entries("/proc/self/fd");
  for (int run = 1; run <= 2; ++run) {
    WatchedPipe pipe;
    {
      const TApplication::PumpingRun pumping;
      pipe.Watch();
      Application.ExpectPendingEvents();
      Settle();
      pipe.Write();
      EXPECT_TRUE(PumpUntil([&] { return pipe.Seen() == 1; })) << "run " << run;
    }
  }
  EXPECT_EQ(ThreadsAfterJoins(threads), threads);
  EXPECT_EQ(Entries("/proc/self/fd"), descriptors);
}

gboolean RaiseInvalid(gpointer counter) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_INVALID);
  return Count(counter);
}

TEST(EventPump, KeepsTheCallersFloatingPointFlags) {
  int ran = 0;
  const TApplication::PumpingRun pumping;
  g_idle_add(RaiseInvalid, &ran);
  Application.ExpectPendingEvents();
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_OVERFLOW);
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
  EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace vazivirire1
