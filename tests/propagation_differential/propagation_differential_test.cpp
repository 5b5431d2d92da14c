// The propagation against the same steps on MPFR's correctly rounded sines,
// cosines and arctangents: not one double may differ. Each test prints its
// tally.
//
// VZV_STAR_EPOCHS sets the number of generated star-epochs over all shards
// (10^6 unless set); scripts/propagation-differential.sh runs a longer mode.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "astrometry/propagation.h"
#include "catalogue/catalogue_loader.h"
#include "difference_tally.h"
#include "reference_propagation.h"
#include "star_epochs.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

constexpr int Shards = 8;
constexpr std::uint64_t DefaultStarEpochs = 1'000'000;

std::uint64_t StarEpochsPerShard() {
  const char* text = std::getenv("VZV_STAR_EPOCHS");
  const std::uint64_t total =
      text != nullptr ? std::strtoull(text, nullptr, 10) : DefaultStarEpochs;
  return (total + Shards - 1) / Shards;
}

// The propagation's overflow is read from the flags, as a run reads it.
void Compare(const StarEpoch& s, DifferenceTally& tally) {
  Outcome got{{s.ra, s.de}, false};
  std::feclearexcept(FE_OVERFLOW);
  PropagateProperMotion(got.p.ra, got.p.de, s.t, s.pmra, s.pmde, s.parallax, s.rv);
  got.overflowed = std::fetestexcept(FE_OVERFLOW) != 0;
  const ReferenceOutcome want =
      ReferencePropagateProperMotion(s.ra, s.de, s.t, s.pmra, s.pmde, s.parallax, s.rv);
  tally.Add(s, got, {{want.ra, want.de}, want.overflowed});
}

void ExpectNoDifference(const DifferenceTally& tally) {
  std::printf("%s\n", tally.Summary().c_str());
  EXPECT_EQ(tally.differing(), 0U);
  EXPECT_EQ(tally.textDifferences(), 0U);
  EXPECT_EQ(tally.beyondTolerance(), 0U);
  for (const std::string& failure : tally.failures()) ADD_FAILURE() << failure;
}

class GeneratedStars : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedStars, AgreeWithTheReference) {
  StarEpochSource source(static_cast<std::uint64_t>(GetParam()));
  DifferenceTally tally;
  const std::uint64_t n = StarEpochsPerShard();
  for (std::uint64_t i = 0; i < n; ++i) Compare(source.Next(), tally);
  ExpectNoDifference(tally);
}

INSTANTIATE_TEST_SUITE_P(Shard, GeneratedStars, ::testing::Range(0, Shards));

// Every star of the sample catalogue at 120 epochs (1088280 star-epochs) in
// four shards: 60 from 1000 to 4000 AD and 60 from 1e5 years before the
// catalogue epoch to 1e5 after.
constexpr int SampleShards = 4;
constexpr int SampleEpochs = 120;

class SampleCatalogue : public ::testing::TestWithParam<int> {};

TEST_P(SampleCatalogue, AgreesWithTheReference) {
  TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(VZV_SAMPLE_DIR) / CatalogueFileName,
                             CatalogueFileName);
  auto table = std::make_unique<StarTable>();
  LoadStarCatalogue(*table);
  DifferenceTally tally;
  for (int k = GetParam(); k < SampleEpochs; k += SampleShards) {
    const int half = SampleEpochs / 2;
    const double t = k < half ? 1000.0 + 3000.0 * k / (half - 1) - CatalogueEpoch
                              : -1e5 + 2e5 * (k - half) / (half - 1);
    for (int hr = FirstHR; hr <= LastHR; ++hr) {
      const StarEntry& star = (*table)[hr];
      if (IsMissing(star)) continue;
      Compare({star.ra, star.de, t, star.pmra, star.pmde, star.parallax, star.rv}, tally);
    }
  }
  EXPECT_EQ(tally.count(), 9069U * SampleEpochs / SampleShards);
  ExpectNoDifference(tally);
}

INSTANTIATE_TEST_SUITE_P(Shard, SampleCatalogue, ::testing::Range(0, SampleShards));

}  // namespace
}  // namespace vazivirire1::testing
