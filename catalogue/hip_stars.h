#pragma once
// The catalogue's stars by Hipparcos (HIP) number, columns 1-6 of a line:
// what a figure file that names its stars by HIP number looks up.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "catalogue/star_table.h"

namespace vazivirire1 {

// The HIP number of a catalogue line: columns 1-6 when they hold a positive
// whole number, else 0 (none).
std::int32_t HipNumber(std::string_view line);

class HipStars {
 public:
  struct Star {
    std::int32_t hr;   // the HR number of its catalogue line
    StarEntry entry;   // the values of that line
    double magnitude;  // its visual magnitude, NaN when it gives none
  };

  void Clear() { stars_.clear(); }

  // Keeps the star of line under its HIP number. Of the lines that share a
  // number (the components of a double star) the brightest is kept, by the
  // visual magnitude (a line without one counts as fainter than any with
  // one); the first of them when none is brighter. A line whose
  // columns 1-6 hold no positive whole number has no HIP number.
  // magnitude is the line's visual magnitude, NaN when it gives none.
  void AddLine(std::string_view line, std::int32_t hr, const StarEntry& entry, double magnitude);

  // The star of hip, or null when the catalogue lacks it.
  const Star* Find(std::int32_t hip) const {
    const auto found = stars_.find(hip);
    return found == stars_.end() ? nullptr : &found->second;
  }

  std::size_t Size() const { return stars_.size(); }

 private:
  std::unordered_map<std::int32_t, Star> stars_;
};

}  // namespace vazivirire1
