/*
 * Hands sets of descriptors from the owner to one thread that sleeps in ppoll. Watch stores a set
 * and raises the generation under the mutex; Run takes it, waits without the lock, and sets the
 * flag only if that generation is still current. An eventfd at the end of each set breaks a wait
 * when a newer set or the end comes.
 */
#include "platform/ready_watcher.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace vazivirire1 {

namespace {

// The clock of g_get_monotonic_time, read without GLib.
gint64 MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<gint64>(now.tv_sec) * G_USEC_PER_SEC + now.tv_nsec / 1000;
}

}  // namespace

ReadyWatcher::ReadyWatcher() {
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) return;
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);  // the new thread inherits the mask
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // Not started: the owner does without.
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

ReadyWatcher::~ReadyWatcher() {
  if (thread_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_one();
    // The thread may sleep on the condition variable or in ppoll, so both are woken.
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
    thread_.join();
  }
  if (wake_ >= 0) close(wake_);
}

void ReadyWatcher::Watch(const std::vector<GPollFD>& descriptors, gint64 deadline) {
  bool interrupt = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    next_.clear();
    for (const GPollFD& d : descriptors) {
      next_.push_back(pollfd{d.fd, static_cast<short>(d.events), 0});
    }
    next_.push_back(pollfd{wake_, POLLIN, 0});
    nextDeadline_ = deadline;
    ++generation_;
    // Lowered under the mutex, together with the new generation, so a result of the older set
    // cannot raise it again.
    raised_.store(false, std::memory_order_release);
    interrupt = waiting_;
  }
  if (interrupt) {
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
  } else {
    changed_.notify_one();
  }
}

void ReadyWatcher::Run() {
  std::vector<pollfd> set;
  gint64 deadline = G_MAXINT64;
  unsigned seen = 0;
  bool idle = true;  // nothing to watch until the next Watch
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (generation_ != seen) {
      seen = generation_;
      // The swap leaves the old vector in next_, where Watch clears it and can reuse its storage.
      set.swap(next_);
      deadline = nextDeadline_;
      idle = false;
    }
    if (idle) {
      changed_.wait(lock);
      continue;
    }
    waiting_ = true;
    lock.unlock();
    const bool ready = WaitReady(set, deadline);
    lock.lock();
    waiting_ = false;
    // What an older set found is of no interest once a newer one is given.
    if (ready && generation_ == seen) {
      raised_.store(true, std::memory_order_release);
      idle = true;
    }
  }
}

bool ReadyWatcher::WaitReady(std::vector<pollfd>& set, gint64 deadline) const {
  for (;;) {
    timespec wait{};
    timespec* timeout = nullptr;
    if (deadline != G_MAXINT64) {
      const gint64 left = deadline - MonotonicMicroseconds();
      if (left <= 0) return true;
      wait.tv_sec = static_cast<time_t>(left / G_USEC_PER_SEC);
      // For example, 2,500,000 microseconds left give 2 s and 500,000,000 ns.
      wait.tv_nsec = static_cast<long>(left % G_USEC_PER_SEC) * 1000;
      timeout = &wait;
    }
    const int count = ppoll(set.data(), set.size(), timeout, nullptr);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return true;  // let the owner look for itself
    if (count == 0) continue;    // the deadline, checked above
    pollfd& wake = set.back();
    // Only the wake-up fired: reading resets the eventfd, or the next ppoll would return at once.
    // A wake-up left over from an earlier set costs one extra pass, since Run then waits on the
    // same set again.
    if (wake.revents != 0 && count == 1) {
      std::uint64_t value = 0;
      (void)!read(wake_, &value, sizeof value);
      wake.revents = 0;
      return false;
    }
    return true;
  }
}

}  // namespace vazivirire1
