// The pending-events pump, which a conversion run calls after every line.
// Outside a run every call runs the main loop until nothing is ready; within
// one, only when work was announced or PumpInterval has passed since.

#include <glib.h>

#include <cfenv>

#include "platform/application.h"

namespace vazivirire1 {

namespace {

// 5 ms: under a third of a frame at 60 Hz, so that a click or a redraw
// during a run is handled before the next frame is due; the main loop's few
// microseconds every 5 ms cost a run nothing measurable.
constexpr gint64 PumpIntervalMicroseconds = 5000;

struct {
  int runs = 0;           // PumpingRuns alive
  bool announced = true;  // work announced, or the loop has not run yet
  gint64 due = 0;         // the monotonic time at which the loop runs again
} gate;

// Runs the default main context until nothing is ready; false, at once,
// when another thread owns it (what is pending stays pending).
bool IterateAll() {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) return false;
  while (g_main_context_iteration(context, FALSE)) {
  }
  g_main_context_release(context);
  return true;
}

}  // namespace

TApplication::PumpingRun::PumpingRun() {
  ++gate.runs;
  gate.announced = true;
}

TApplication::PumpingRun::~PumpingRun() { --gate.runs; }

void TApplication::ExpectPendingEvents() { gate.announced = true; }

void TApplication::ProcessMessages() {
  if (gate.runs > 0 && !gate.announced && g_get_monotonic_time() < gate.due) return;
  // The handlers that run leave the caller's floating-point status flags as
  // they were, so that an overflow test sees only the caller's own.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  const bool ran = IterateAll();
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  if (!ran) return;  // the next call tries again
  gate.announced = false;
  gate.due = g_get_monotonic_time() + PumpIntervalMicroseconds;
}

}  // namespace vazivirire1
