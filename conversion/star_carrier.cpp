#include "conversion/star_carrier.h"

#include "astrometry/floating_point_mode.h"
#include "astrometry/propagation.h"
#include "catalogue/float_overflow.h"
#include "conversion/angle_units.h"

namespace vazivirire1 {

namespace {

// A carried position in the line file's units, on the axes of date with a
// frame.
EndPoint ToEndPoint(double ra, double de, const FrameOfDate* frame) {
  if (frame != nullptr) frame->Rotate(ra, de);
  return {RadiansToHours(ra), RadiansToDegrees(de)};
}

// One star alone; true when it overflowed.
bool CarryOne(const StarEntry& star, double t, const FrameOfDate* frame, EndPoint& end) {
  double ra = star.ra;
  double de = star.de;
  ClearFloatOverflow();
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  const bool overflowed = FloatOverflowRaised();
  end = ToEndPoint(ra, de, overflowed ? nullptr : frame);
  return overflowed;
}

// Two stars together, the same doubles as one at a time; an overflow of the
// pair is told apart by carrying each alone again.
void CarryTwo(const StarEntry& a, const StarEntry& b, double t, const FrameOfDate* frame,
              EndPoint* ends, std::uint8_t* overflows) {
  StarPosition pa{a.ra, a.de};
  StarPosition pb{b.ra, b.de};
  ClearFloatOverflow();
  PropagateProperMotionPair(pa, {a.pmra, a.pmde, a.parallax, a.rv}, pb,
                            {b.pmra, b.pmde, b.parallax, b.rv}, t);
  if (!FloatOverflowRaised()) {
    ends[0] = ToEndPoint(pa.ra, pa.de, frame);
    ends[1] = ToEndPoint(pb.ra, pb.de, frame);
    overflows[0] = overflows[1] = 0;
    return;
  }
  overflows[0] = CarryOne(a, t, frame, ends[0]) ? 1 : 0;
  overflows[1] = CarryOne(b, t, frame, ends[1]) ? 1 : 0;
}

}  // namespace

EndPoint CarryStar(const StarEntry& star, double t, const FrameOfDate* frame) {
  const FloatingPointMode mode;  // the carrying's arithmetic, whatever the caller's mode
  EndPoint end{};
  if (CarryOne(star, t, frame, end)) ThrowFloatOverflow();
  return end;
}

void StarCarrier::Start(double t, std::optional<double> ofDate) {
  t_ = t;
  frame_.reset();
  if (ofDate) frame_.emplace(*ofDate);
  ends_.clear();
  overflows_.clear();
}

void StarCarrier::Carry(const FigurePlan& plan) {
  std::size_t i = ends_.size();
  const std::size_t count = plan.stars.size();
  if (i >= count) return;        // most lines of a run bring no new star
  const FloatingPointMode mode;  // the carrying's arithmetic, whatever the caller's mode
  ends_.reserve(plan.stars.capacity());
  overflows_.reserve(plan.stars.capacity());
  ends_.resize(count);
  overflows_.resize(count);
  const FrameOfDate* frame = Frame();
  for (; i + 1 < count; i += 2) {
    CarryTwo(*plan.stars[i].entry, *plan.stars[i + 1].entry, t_, frame, &ends_[i], &overflows_[i]);
  }
  if (i < count) overflows_[i] = CarryOne(*plan.stars[i].entry, t_, frame, ends_[i]) ? 1 : 0;
  ClearFloatOverflow();
}

void StarCarrier::Check(std::uint32_t star) const {
  if (overflows_[star] != 0) ThrowFloatOverflow();
}

}  // namespace vazivirire1
