// The event pump of a run through the window, per call, when nothing is
// pending: within a run (PumpingRun, as the window's Convert runs it) and
// the full main-loop iteration that every call made before, side by side;
// and what one event on a watched descriptor costs from its arrival until
// it is handled, within a run and without. Needs a display (bench.sh gives
// it a private Xvfb).

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include "platform/application.h"
#include "platform/widget_set.h"

namespace vazivirire1::bench {
namespace {

// One shown window, as during a run, and the loop settled.
void ShowAWindow() {
  static const bool shown = [] {
    int argc = 1;
    char name[] = "vzv_pump_bench";
    char* args[] = {name, nullptr};
    char** argv = args;
    InitializeWidgetSet(argc, argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show_all(window);
    for (int i = 0; i < 1000; ++i) Application.ProcessMessages();
    return true;
  }();
  benchmark::DoNotOptimize(shown);
}

void BM_PumpWithinARun(benchmark::State& state) {
  ShowAWindow();
  const TApplication::PumpingRun pumping;
  for (auto _ : state) Application.ProcessMessages();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PumpWithinARun)->UseRealTime();

void BM_PumpFullIteration(benchmark::State& state) {
  ShowAWindow();
  for (auto _ : state) Application.ProcessMessages();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PumpFullIteration)->UseRealTime();

gboolean TakeByte(GIOChannel* channel, GIOCondition, gpointer handled) {
  char byte;
  benchmark::DoNotOptimize(read(g_io_channel_unix_get_fd(channel), &byte, 1));
  *static_cast<bool*>(handled) = true;
  return G_SOURCE_CONTINUE;
}

// One byte written to a watched pipe, then calls of the pump until its
// handler has run.
void PumpAnEvent(benchmark::State& state) {
  int ends[2];
  if (pipe(ends) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  GIOChannel* channel = g_io_channel_unix_new(ends[0]);
  bool handled = false;
  const guint source = g_io_add_watch(channel, G_IO_IN, TakeByte, &handled);
  Application.ExpectPendingEvents();
  for (int i = 0; i < 100; ++i) Application.ProcessMessages();
  for (auto _ : state) {
    handled = false;
    benchmark::DoNotOptimize(write(ends[1], "x", 1));
    while (!handled) Application.ProcessMessages();
  }
  g_source_remove(source);
  g_io_channel_unref(channel);
  close(ends[0]);
  close(ends[1]);
}

void BM_EventWithinARun(benchmark::State& state) {
  ShowAWindow();
  const TApplication::PumpingRun pumping;
  PumpAnEvent(state);
}
BENCHMARK(BM_EventWithinARun)->UseRealTime();

void BM_EventFullIteration(benchmark::State& state) {
  ShowAWindow();
  PumpAnEvent(state);
}
BENCHMARK(BM_EventFullIteration)->UseRealTime();

}  // namespace
}  // namespace vazivirire1::bench
