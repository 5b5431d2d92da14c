#pragma once
// Compares the propagation's results with the reference's: whether it
// overflowed, and otherwise the line-file text of each position, the distance
// on the sky, and how many doubles differ by how many units in the last
// place.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "star_epochs.h"

namespace vazivirire1::testing {

// The most a result may differ from the reference on the sky, in radians:
// about two units in the last place of 2pi.
inline constexpr double SkyTolerance = 2e-15;

struct Position {
  double ra, de;
};

// A position, or an overflow (the run's failure, whatever the position).
struct Outcome {
  Position p;
  bool overflowed;
};

class DifferenceTally {
 public:
  // Buckets of the distance in units in the last place: 0, 1, 2, 3-4, more,
  // and for ra a last one for results on either side of 0 = 2pi.
  static constexpr int Buckets = 6;

  void Add(const StarEpoch& star, const Outcome& got, const Outcome& want);

  std::uint64_t count() const { return count_; }
  std::uint64_t differing() const { return differing_; }
  std::uint64_t textDifferences() const { return textDifferences_; }
  std::uint64_t beyondTolerance() const { return beyondTolerance_; }
  std::uint64_t overflows() const { return overflows_; }  // both overflowed
  double largestSkyDistance() const { return largestSky_; }

  // The first few cases that differ at all.
  const std::vector<std::string>& failures() const { return failures_; }

  // One line, "star-epochs N text K sky-max D ra b0 .. b5 de b0 .. b5
  // differing M overflows V" (the star-epochs that both found to overflow
  // count as the same in the buckets), which scripts add up over shards.
  std::string Summary() const;

 private:
  void Fail(const StarEpoch& star, const Outcome& got, const Outcome& want, const char* what);

  std::uint64_t count_ = 0;
  std::uint64_t differing_ = 0;
  std::uint64_t textDifferences_ = 0;
  std::uint64_t beyondTolerance_ = 0;
  std::uint64_t overflows_ = 0;
  double largestSky_ = 0.0;
  std::array<std::uint64_t, Buckets> ra_{};
  std::array<std::uint64_t, Buckets> de_{};
  std::vector<std::string> failures_;
};

}  // namespace vazivirire1::testing
