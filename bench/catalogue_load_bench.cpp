// The catalogue load against its baseline, reading the same bytes and
// splitting them into lines; and the decimal reader on the fields alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/fast_decimal.h"
#include "catalogue/full_decimal.h"
#include "catalogue/number_text.h"
#include "files/text_file_reader.h"
#include "read_and_split.h"

namespace vazivirire1::bench {
namespace {

// Lines and bytes of the generated catalogue, header included.
struct CatalogueSize {
  long lines;
  long bytes;
};

CatalogueSize Size() {
  const SplitCount count = ReadAndSplit((InputFolder() / CatalogueFileName).string());
  return {static_cast<long>(count.lines),
          static_cast<long>(std::filesystem::file_size(InputFolder() / CatalogueFileName))};
}

void Report(benchmark::State& state, CatalogueSize size) {
  state.SetItemsProcessed(state.iterations() * size.lines);
  state.SetBytesProcessed(state.iterations() * size.bytes);
}

void BM_CatalogueReadAndSplit(benchmark::State& state) {
  const CatalogueSize size = Size();
  const std::string name = (InputFolder() / CatalogueFileName).string();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplit(name));
  Report(state, size);
}
BENCHMARK(BM_CatalogueReadAndSplit)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The project's line reader alone: how much of the load is reading lines.
void BM_CatalogueLineReader(benchmark::State& state) {
  const CatalogueSize size = Size();
  WorkingDirectory cwd(InputFolder());
  std::string line;
  for (auto _ : state) {
    TextFileReader file(CatalogueFileName);
    while (!file.AtEnd()) {
      file.ReadLine(line);
      benchmark::DoNotOptimize(line.data());
    }
    file.Close();
  }
  Report(state, size);
}
BENCHMARK(BM_CatalogueLineReader)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LoadStarCatalogue(benchmark::State& state) {
  const CatalogueSize size = Size();
  WorkingDirectory cwd(InputFolder());
  auto table = std::make_unique<StarTable>();
  for (auto _ : state) {
    LoadStarCatalogue(*table);
    benchmark::ClobberMemory();
  }
  Report(state, size);
}
BENCHMARK(BM_LoadStarCatalogue)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The load for a figure file by HIP number, which also fills the stars by
// their HIP number: what that costs beside the load above.
void BM_LoadStarCatalogueWithHipNumbers(benchmark::State& state) {
  const CatalogueSize size = Size();
  WorkingDirectory cwd(InputFolder());
  auto table = std::make_unique<StarTable>();
  HipStars hipStars;
  for (auto _ : state) {
    LoadStarCatalogue(*table, CatalogueFileName, nullptr, &hipStars);
    benchmark::ClobberMemory();
  }
  Report(state, size);
}
BENCHMARK(BM_LoadStarCatalogueWithHipNumbers)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vazivirire1::bench

namespace vazivirire1::bench {
namespace {

// The decimal fields of the catalogue alone, already cut and trimmed: the
// cost of reading numbers, per field.
void BM_DecimalFields(benchmark::State& state) {
  WorkingDirectory cwd(InputFolder());
  std::vector<std::string> fields;
  TextFileReader file(CatalogueFileName);
  std::string line;
  file.ReadLine(line);
  static constexpr int columns[][2] = {{49, 60}, {62, 73}, {82, 89},
                                       {91, 98}, {75, 80}, {127, 133}};
  while (!file.AtEnd()) {
    file.ReadLine(line);
    for (const auto& c : columns) fields.emplace_back(TrimControls(ColumnText(line, c[0], c[1])));
  }
  using DecimalReader = std::optional<long double> (*)(std::string_view);
  const DecimalReader reader = state.range(0) == 0 ? ReadDecimalFull : ReadDecimal;
  for (auto _ : state) {
    for (const std::string& field : fields) benchmark::DoNotOptimize(reader(field));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(fields.size()));
  state.SetLabel(state.range(0) == 0 ? "ReadDecimalFull" : "ReadDecimal");
}
BENCHMARK(BM_DecimalFields)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vazivirire1::bench
