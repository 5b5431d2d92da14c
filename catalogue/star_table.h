#pragma once
// The in-memory star table: one slot per HR number, indexed directly.

#include <array>

namespace vazivirire1 {

// Marks an empty slot, and a position field of the catalogue that does not read.
inline constexpr double MissingValue = 1.23456e99;

// Epoch of the catalogue positions, in years.
inline constexpr double CatalogueEpoch = 1991.5;

// One catalogue star. Angles in radians, motions in radians per year.
struct StarEntry {
  double ra;        // right ascension at CatalogueEpoch
  double de;        // declination at CatalogueEpoch
  double pmra;      // proper motion in right ascension, times cos(de)
  double pmde;      // proper motion in declination
  double parallax;  // arcseconds
  double rv;        // km/s, positive when receding
};

inline constexpr int FirstHR = 1;
inline constexpr int LastHR = 10000;

// Slots 1..10000; there is no slot 0. Reset in place, never resized.
class StarTable {
 public:
  static constexpr bool HasSlot(long long hr) { return hr >= FirstHR && hr <= LastHR; }

  // hr must satisfy HasSlot.
  StarEntry& operator[](int hr) { return slots_[static_cast<std::size_t>(hr - FirstHR)]; }
  const StarEntry& operator[](int hr) const {
    return slots_[static_cast<std::size_t>(hr - FirstHR)];
  }

  // Every field of every slot becomes MissingValue.
  void Clear();

 private:
  std::array<StarEntry, LastHR - FirstHR + 1> slots_;
};

// A star is absent when the ra of its slot is exactly MissingValue.
inline bool IsMissing(const StarEntry& star) { return star.ra == MissingValue; }

}  // namespace vazivirire1
