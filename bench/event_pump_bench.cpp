// The event pump of a run through the window, per call, when nothing is
// pending: within a run (PumpingRun, as the window's Convert runs it) and
// the full main-loop iteration that every call made before, side by side.
// Needs a display (bench.sh gives it a private Xvfb).

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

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

}  // namespace
}  // namespace vazivirire1::bench
