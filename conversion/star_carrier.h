#pragma once
// The stars of a figure plan carried by their space motion from the
// catalogue epoch to one epoch, each distinct star once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/star_table.h"
#include "conversion/figure_plan.h"
#include "precession/frame_of_date.h"

namespace vazivirire1 {

// A star's position at the epoch: right ascension in hours, declination in
// degrees, as the line file gets them.
struct EndPoint {
  double hours;
  double degrees;
};

// star carried t years from the catalogue epoch. Throws "Floating point
// overflow" when that overflows.
// With frame, the position on its axes of date.
EndPoint CarryStar(const StarEntry& star, double t, const FrameOfDate* frame = nullptr);

class StarCarrier {
 public:
  // A new epoch, t years from the catalogue epoch: no star carried yet. The
  // room of the last epoch is kept. With ofDate (the epoch's own number, a
  // Julian epoch) every position is then turned onto the axes of date.
  void Start(double t, std::optional<double> ofDate = std::nullopt);

  // Carries the plan's stars that are not yet carried at this epoch. A star
  // that overflows is marked; the step that first needs it fails.
  void Carry(const FigurePlan& plan);

  std::size_t Count() const { return ends_.size(); }
  std::size_t Capacity() const { return ends_.capacity(); }  // the most stars the plan may hold
  const EndPoint& End(std::uint32_t star) const { return ends_[star]; }
  // The axes of date the positions are on, or nullptr for the catalogue's.
  const FrameOfDate* Frame() const { return frame_ ? &*frame_ : nullptr; }

  // Throws the overflow failure if star overflowed.
  void Check(std::uint32_t star) const;

 private:
  double t_ = 0;
  std::optional<FrameOfDate> frame_;
  std::vector<EndPoint> ends_;
  std::vector<std::uint8_t> overflows_;
};

}  // namespace vazivirire1
