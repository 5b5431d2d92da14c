// The pending-events pump, which a conversion run calls after every line.
//
// During a run most calls find nothing pending, so the pump keeps what the main loop
// watched when it last found nothing: its descriptors (the X connection,
// GLib's wake-up descriptor, D-Bus) and the time its next timer is due. While
// none of those descriptors is ready and no timer is due, nothing can be
// pending, and one epoll_wait(2) with no wait says so (an epoll set of the
// watched descriptors, made anew with each watch, answers in about a third
// of the time of poll(2) over the same descriptors). Otherwise the pump iterates
// the main loop as g_main_context_iteration does, until nothing is ready.
// Work queued by GTK calls outside the pump (a label changed) is announced
// with ExpectPendingEvents; outside a run every call iterates in full.

#include <glib.h>
#include <gtk/gtk.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <vector>

#include "platform/application.h"

namespace vazivirire1 {

namespace {

// What the main loop watched when the pump last found nothing ready.
struct Watch {
  bool running = false;  // within a PumpingRun
  bool valid = false;
  std::vector<GPollFD> descriptors;
  gint64 quietUntil = 0;  // monotonic microseconds; no timer is due before
  int epoll = -1;         // the descriptors as an epoll set, or -1: poll them
};

Watch watch;

// The watched descriptors as a new epoll set; -1 when one cannot be made
// (the pump then polls them). Made anew each time, so that a descriptor
// closed and its number reused meanwhile is watched as it is now.
// GIOCondition and the epoll events share their values on Linux.
void WatchWithEpoll() {
  if (watch.epoll >= 0) ::close(watch.epoll);
  watch.epoll = epoll_create1(EPOLL_CLOEXEC);
  if (watch.epoll < 0) return;
  for (std::size_t i = 0; i < watch.descriptors.size(); ++i) {
    const GPollFD& d = watch.descriptors[i];
    epoll_event event{};
    event.events = d.events;  // the same descriptor may appear twice
    for (std::size_t j = i + 1; j < watch.descriptors.size(); ++j) {
      if (watch.descriptors[j].fd == d.fd) event.events |= watch.descriptors[j].events;
    }
    event.data.fd = d.fd;
    if (epoll_ctl(watch.epoll, EPOLL_CTL_ADD, d.fd, &event) != 0 && errno != EEXIST) {
      ::close(watch.epoll);
      watch.epoll = -1;
      return;
    }
  }
}

// False only when nothing can be pending: the watch is valid, no timer is
// due and no descriptor is ready.
bool MayBePending() {
  if (!watch.running || !watch.valid || g_get_monotonic_time() >= watch.quietUntil) return true;
  int ready;
  if (watch.epoll >= 0) {
    epoll_event events[4];
    do {
      ready = epoll_wait(watch.epoll, events, 4, 0);
    } while (ready < 0 && errno == EINTR);
    return ready != 0;
  }
  for (GPollFD& d : watch.descriptors) d.revents = 0;
  do {
    ready = g_poll(watch.descriptors.data(), static_cast<guint>(watch.descriptors.size()), 0);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}

// One iteration of the default main context without waiting. True when it
// dispatched something; otherwise the watch is taken from it.
bool IterateOnce() {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) {  // another thread runs the loop
    watch.valid = false;
    return g_main_context_iteration(context, FALSE) != FALSE;
  }
  const gint64 now = g_get_monotonic_time();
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
  g_poll(fds.data(), static_cast<guint>(count), 0);
  const bool ready = g_main_context_check(context, priority, fds.data(), count) != FALSE;
  if (ready) g_main_context_dispatch(context);
  g_main_context_release(context);

  // GLib rounds a timer's wait up to whole milliseconds: one less keeps the
  // pump from looking later than the timer is due.
  watch.valid = !ready;
  if (watch.valid && watch.running) WatchWithEpoll();
  watch.quietUntil =
      timeout < 0 ? G_MAXINT64 : now + static_cast<gint64>(std::max(timeout - 1, 0)) * 1000;
  return ready;
}

}  // namespace

TApplication::PumpingRun::PumpingRun() {
  watch.running = true;
  watch.valid = false;
}

TApplication::PumpingRun::~PumpingRun() {
  watch.running = false;
  if (watch.epoll >= 0) ::close(watch.epoll);
  watch.epoll = -1;
}

void TApplication::ExpectPendingEvents() { watch.valid = false; }

void TApplication::ProcessMessages() {
  if (!MayBePending()) return;
  // The handlers that run leave the caller's floating-point status flags as
  // they were, so that an overflow test sees only the caller's own.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  while (IterateOnce()) {
  }
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

}  // namespace vazivirire1
