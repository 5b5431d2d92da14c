// A whole conversion run without a window (the event pump does nothing), with
// the full catalogue, for each size of figure file.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_inputs.h"
#include "conversion/conversion_run.h"
#include "support/windowless_run.h"

namespace vazivirire1::bench {
namespace {

void BM_RunConversion(benchmark::State& state) {
  const long lines = state.range(0);
  WorkingDirectory cwd(InputFolder());
  const std::string figures = FigureFile(lines).string();
  const std::string output = "run_" + std::to_string(lines) + ".cln";
  const testing::RunTexts texts{figures, output, "2000"};
  testing::RunOutcome outcome;
  const RunControls controls = testing::WindowlessControls(texts, outcome);
  auto table = std::make_unique<StarTable>();
  for (auto _ : state) {
    RunConversion(controls, *table);
  }
  const std::string status = outcome.statuses.empty() ? "" : outcome.statuses.back();
  if (status != StatusCompleted) state.SkipWithError(("status: " + status).c_str());
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RunConversion)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vazivirire1::bench
