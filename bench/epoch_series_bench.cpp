// A series of 1000 epochs of the sample in one call (the catalogue read
// once), against 1000 one-epoch runs of the same core with the same epochs
// and line files.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "cli/epoch_series.h"

#ifndef VZV_SAMPLE_DIR
#error "VZV_SAMPLE_DIR must name the sample folder"
#endif

namespace vazivirire1::bench {
namespace {

namespace fs = std::filesystem;

constexpr int SeriesEpochs = 1000;

// Epochs 1000.5, 1001.5, ... with one line file each in a folder of the
// system's temporary folder.
cli::SeriesRequest SampleSeries() {
  const fs::path out = fs::temp_directory_path() / "vzv-epoch-series-bench";
  fs::create_directories(out);
  cli::SeriesRequest request;
  request.figure = std::string(VZV_SAMPLE_DIR) + "/DefaultConstL.txt";
  request.files.catalogue = std::string(VZV_SAMPLE_DIR) + "/vlt_xhip_hr.dat";
  request.files.errorLog = (out / "Error.txt").string();
  for (int i = 0; i < SeriesEpochs; ++i) {
    const std::string epoch = std::to_string(1000 + i) + ".5";
    request.epochs.push_back({epoch, (out / (epoch + ".cln")).string()});
  }
  return request;
}

void BM_EpochSeries(benchmark::State& state) {
  const cli::SeriesRequest request = SampleSeries();
  for (auto _ : state) {
    const cli::SeriesOutcome outcome = cli::ConvertSeries(request);
    if (outcome.failed || outcome.status != StatusCompleted) {
      state.SkipWithError(("series: " + outcome.failure + outcome.status).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * SeriesEpochs);
}
BENCHMARK(BM_EpochSeries)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OneEpochRuns(benchmark::State& state) {
  const cli::SeriesRequest series = SampleSeries();
  for (auto _ : state) {
    for (const cli::SeriesEpoch& epoch : series.epochs) {
      const cli::SeriesRequest one{series.figure, {epoch}, series.files, false};
      const cli::SeriesOutcome outcome = cli::ConvertSeries(one);
      if (outcome.failed || outcome.status != StatusCompleted) {
        state.SkipWithError(("run: " + outcome.failure + outcome.status).c_str());
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * SeriesEpochs);
}
BENCHMARK(BM_OneEpochRuns)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vazivirire1::bench
