#include "conversion/star_carrier.h"

#include "astrometry/propagation.h"
#include "catalogue/float_overflow.h"
#include "conversion/angle_units.h"

namespace vazivirire1 {

namespace {

EndPoint ToEndPoint(double ra, double de) { return {RadiansToHours(ra), RadiansToDegrees(de)}; }

// One star alone; true when it overflowed.
bool CarryOne(const StarEntry& star, double t, EndPoint& end) {
  double ra = star.ra;
  double de = star.de;
  ClearFloatOverflow();
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  end = ToEndPoint(ra, de);
  return FloatOverflowRaised();
}

// Two stars together, the same doubles as one at a time; an overflow of the
// pair is told apart by carrying each alone again.
void CarryTwo(const StarEntry& a, const StarEntry& b, double t, EndPoint* ends,
              std::uint8_t* overflows) {
  StarPosition pa{a.ra, a.de};
  StarPosition pb{b.ra, b.de};
  ClearFloatOverflow();
  PropagateProperMotionPair(pa, {a.pmra, a.pmde, a.parallax, a.rv}, pb,
                            {b.pmra, b.pmde, b.parallax, b.rv}, t);
  ends[0] = ToEndPoint(pa.ra, pa.de);
  ends[1] = ToEndPoint(pb.ra, pb.de);
  if (!FloatOverflowRaised()) {
    overflows[0] = overflows[1] = 0;
    return;
  }
  overflows[0] = CarryOne(a, t, ends[0]) ? 1 : 0;
  overflows[1] = CarryOne(b, t, ends[1]) ? 1 : 0;
}

}  // namespace

EndPoint CarryStar(const StarEntry& star, double t) {
  EndPoint end{};
  if (CarryOne(star, t, end)) ThrowFloatOverflow();
  return end;
}

void StarCarrier::Start(double t) {
  t_ = t;
  ends_.clear();
  overflows_.clear();
}

void StarCarrier::Carry(const FigurePlan& plan) {
  std::size_t i = ends_.size();
  const std::size_t count = plan.stars.size();
  if (i >= count) return;
  ends_.reserve(plan.stars.capacity());
  overflows_.reserve(plan.stars.capacity());
  ends_.resize(count);
  overflows_.resize(count);
  for (; i + 1 < count; i += 2) {
    CarryTwo(*plan.stars[i].entry, *plan.stars[i + 1].entry, t_, &ends_[i], &overflows_[i]);
  }
  if (i < count) overflows_[i] = CarryOne(*plan.stars[i].entry, t_, ends_[i]) ? 1 : 0;
  ClearFloatOverflow();
}

void StarCarrier::Check(std::uint32_t star) const {
  if (overflows_[star] != 0) ThrowFloatOverflow();
}

}  // namespace vazivirire1
