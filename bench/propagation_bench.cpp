// PropagateProperMotion per star, and PropagateProperMotionPair (what a run
// calls, for the two end stars of a segment) per star, beside ERFA's
// eraStarpm on the same stars of the generated catalogue, from 1991.5 to
// 2000.0.

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <memory>
#include <vector>

#include "astrometry/propagation.h"
#include "bench_inputs.h"
#include "catalogue/catalogue_loader.h"

namespace vazivirire1::bench {
namespace {

constexpr double Years = 2000.0 - CatalogueEpoch;
// Julian dates, in two parts, of the epochs J1991.5 and J2000.0.
constexpr double JulianDateBase = 2400000.5;
constexpr double CatalogueDate = 2451545.0 + (CatalogueEpoch - 2000.0) * 365.25 - JulianDateBase;
constexpr double TargetDate = 2451545.0 - JulianDateBase;

const std::vector<StarEntry>& Stars() {
  static const std::vector<StarEntry> stars = [] {
    WorkingDirectory cwd(InputFolder());
    auto table = std::make_unique<StarTable>();
    LoadStarCatalogue(*table);
    std::vector<StarEntry> loaded;
    for (int hr = FirstHR; hr <= LastHR; ++hr) {
      if (!IsMissing((*table)[hr])) loaded.push_back((*table)[hr]);
    }
    return loaded;
  }();
  return stars;
}

void BM_PropagateProperMotion(benchmark::State& state) {
  const std::vector<StarEntry>& stars = Stars();
  for (auto _ : state) {
    for (const StarEntry& s : stars) {
      double ra = s.ra;
      double de = s.de;
      PropagateProperMotion(ra, de, Years, s.pmra, s.pmde, s.parallax, s.rv);
      benchmark::DoNotOptimize(ra);
      benchmark::DoNotOptimize(de);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(stars.size()));
}
BENCHMARK(BM_PropagateProperMotion)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The stars taken two at a time, as a run takes a segment's two ends.
void BM_PropagateProperMotionPair(benchmark::State& state) {
  const std::vector<StarEntry>& stars = Stars();
  const std::size_t pairs = stars.size() / 2;
  for (auto _ : state) {
    for (std::size_t i = 0; i < pairs; ++i) {
      const StarEntry& a = stars[2 * i];
      const StarEntry& b = stars[2 * i + 1];
      StarPosition pa{a.ra, a.de};
      StarPosition pb{b.ra, b.de};
      PropagateProperMotionPair(pa, {a.pmra, a.pmde, a.parallax, a.rv}, pb,
                                {b.pmra, b.pmde, b.parallax, b.rv}, Years);
      benchmark::DoNotOptimize(pa);
      benchmark::DoNotOptimize(pb);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(2 * pairs));
}
BENCHMARK(BM_PropagateProperMotionPair)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ERFA takes the rate of change of ra, not pmra times cos(de).
struct ErfaStar {
  double ra, de, pmr, pmd, px, rv;
};

void BM_EraStarpm(benchmark::State& state) {
  std::vector<ErfaStar> stars;
  for (const StarEntry& s : Stars()) {
    stars.push_back({s.ra, s.de, s.pmra / std::cos(s.de), s.pmde, s.parallax, s.rv});
  }
  for (auto _ : state) {
    for (const ErfaStar& s : stars) {
      double ra, de, pmr, pmd, px, rv;
      const int status =
          eraStarpm(s.ra, s.de, s.pmr, s.pmd, s.px, s.rv, JulianDateBase, CatalogueDate,
                    JulianDateBase, TargetDate, &ra, &de, &pmr, &pmd, &px, &rv);
      benchmark::DoNotOptimize(status);
      benchmark::DoNotOptimize(ra);
      benchmark::DoNotOptimize(de);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(stars.size()));
}
BENCHMARK(BM_EraStarpm)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vazivirire1::bench
