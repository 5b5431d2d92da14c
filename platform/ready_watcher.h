#pragma once
// A thread that watches descriptors and a deadline on behalf of the thread
// that owns it, and raises a flag once one of the descriptors is ready or
// the deadline has passed. The owner then learns with one atomic load what
// would otherwise cost it a system call. The thread calls nothing but the
// kernel: it never touches GLib or GTK.

#include <glib.h>
#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vazivirire1 {

class ReadyWatcher {
 public:
  // Starts the thread, with every signal blocked in it so that signal
  // handlers keep running in the owner. Started() says whether it could.
  ReadyWatcher();
  // Ends the thread and waits for it; no thread or descriptor stays behind.
  ~ReadyWatcher();
  ReadyWatcher(const ReadyWatcher&) = delete;
  ReadyWatcher& operator=(const ReadyWatcher&) = delete;

  bool Started() const { return thread_.joinable(); }

  // Lowers the flag and watches these descriptors, for their events, until
  // one is ready or the monotonic clock (microseconds, g_get_monotonic_time)
  // reaches deadline; G_MAXINT64 for none. Replaces what was watched.
  void Watch(const std::vector<GPollFD>& descriptors, gint64 deadline);

  // True once something watched is ready or due, until the next Watch.
  bool Raised() const { return raised_.load(std::memory_order_acquire); }

 private:
  void Run();
  // Waits on set (the wake-up descriptor last) until one is ready or
  // deadline passes: true; false when woken through the wake-up descriptor.
  bool WaitReady(std::vector<pollfd>& set, gint64 deadline) const;

  std::atomic<bool> raised_{true};
  int wake_ = -1;  // an eventfd: written to interrupt a wait

  std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  std::vector<pollfd> next_;  // the set to watch next, as Watch gave it
  gint64 nextDeadline_ = G_MAXINT64;
  unsigned generation_ = 0;  // counts the calls of Watch
  bool waiting_ = false;     // the thread waits on a set, not on changed_
  bool stop_ = false;

  std::thread thread_;
};

}  // namespace vazivirire1
