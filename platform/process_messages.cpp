// The pending-events pump, which a conversion run calls after every line.
//
// During a run most calls find nothing pending, so the pump keeps what the main loop
// watched when it last found nothing: its descriptors (the X connection,
// GLib's wake-up descriptor, D-Bus) and the time its next timer is due. A
// watcher thread waits on those for the length of the run and raises a flag
// as soon as one descriptor is ready or the timer is due; until then nothing
// can be pending, and a call costs one atomic load. Otherwise the pump
// iterates the main loop as g_main_context_iteration does, until nothing is
// ready, and gives the watcher the new watch. Work queued by GTK calls
// outside the pump (a label changed) is announced with ExpectPendingEvents;
// outside a run every call iterates in full.

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cfenv>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/ready_watcher.h"

namespace vazivirire1 {

namespace {

struct Watch {
  int runs = 0;                           // PumpingRuns alive
  bool valid = false;                     // the watcher watches what the main loop last watched
  std::unique_ptr<ReadyWatcher> watcher;  // for the life of the outermost run
  std::vector<GPollFD> descriptors;
};

Watch watch;

// One iteration of the default main context without waiting. True when it
// dispatched something; otherwise the watcher is given what it watched.
bool IterateOnce() {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) {  // another thread runs the loop
    watch.valid = false;
    return g_main_context_iteration(context, FALSE) != FALSE;
  }
  gint priority = 0;
  g_main_context_prepare(context, &priority);
  gint timeout = 0;
  std::vector<GPollFD>& fds = watch.descriptors;
  fds.resize(std::max<std::size_t>(fds.capacity(), 8));
  gint count = 0;
  while ((count = g_main_context_query(context, priority, &timeout, fds.data(),
                                       static_cast<gint>(fds.size()))) >
         static_cast<gint>(fds.size())) {
    fds.resize(static_cast<std::size_t>(count));
  }
  fds.resize(static_cast<std::size_t>(count));
  // The main loop itself would wake after timeout whole milliseconds from
  // its own reading of the clock, which came before this one.
  const gint64 now = g_get_monotonic_time();
  g_poll(fds.data(), static_cast<guint>(count), 0);
  const bool ready = g_main_context_check(context, priority, fds.data(), count) != FALSE;
  if (ready) g_main_context_dispatch(context);
  g_main_context_release(context);

  watch.valid = !ready && watch.watcher != nullptr;
  if (watch.valid) {
    watch.watcher->Watch(fds, timeout < 0 ? G_MAXINT64 : now + static_cast<gint64>(timeout) * 1000);
  }
  return ready;
}

}  // namespace

TApplication::PumpingRun::PumpingRun() {
  if (watch.runs++ > 0) return;
  watch.valid = false;
  auto watcher = std::make_unique<ReadyWatcher>();
  if (watcher->Started()) watch.watcher = std::move(watcher);  // else every call iterates
}

TApplication::PumpingRun::~PumpingRun() {
  if (--watch.runs > 0) return;
  watch.valid = false;
  watch.watcher.reset();
}

void TApplication::ExpectPendingEvents() { watch.valid = false; }

void TApplication::ProcessMessages() {
  if (watch.valid && !watch.watcher->Raised()) return;
  // The handlers that run leave the caller's floating-point status flags as
  // they were, so that an overflow test sees only the caller's own.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  while (IterateOnce()) {
  }
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

}  // namespace vazivirire1
