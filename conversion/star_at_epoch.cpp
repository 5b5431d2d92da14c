#include "conversion/star_at_epoch.h"

#include <cstdint>
#include <optional>

#include "astrometry/propagation.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "conversion/angle_units.h"
#include "conversion/star_number.h"

namespace vazivirire1 {

namespace {

bool IsPresent(std::int32_t hr, const StarTable& table) {
  return StarTable::HasSlot(hr) && !IsMissing(table[hr]);
}

EndPoint ToEndPoint(double ra, double de) { return {RadiansToHours(ra), RadiansToDegrees(de)}; }

}  // namespace

EndPoint EntryAtEpoch(const StarEntry& star, double t) {
  double ra = star.ra;
  double de = star.de;
  ClearFloatOverflow();
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  const EndPoint end = ToEndPoint(ra, de);
  CheckFloatOverflow();
  return end;
}

void PairAtEpoch(const StarEntry& a, const StarEntry& b, double t, EndPoint& first,
                 EndPoint& second) {
  StarPosition pa{a.ra, a.de};
  StarPosition pb{b.ra, b.de};
  ClearFloatOverflow();
  PropagateProperMotionPair(pa, {a.pmra, a.pmde, a.parallax, a.rv}, pb,
                            {b.pmra, b.pmde, b.parallax, b.rv}, t);
  first = ToEndPoint(pa.ra, pa.de);
  second = ToEndPoint(pb.ra, pb.de);
  CheckFloatOverflow();  // either star's overflow, which fails the run alike
}

bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end) {
  const std::int32_t hr = StarNumber(fieldText);
  if (!IsPresent(hr, table)) return false;
  end = EntryAtEpoch(table[hr], t);
  return true;
}

SegmentEnds SegmentAtEpoch(const SegmentFields& fields, const StarTable& table, double t,
                           EndPoint& first, EndPoint& second) {
  const std::int32_t hr1 = StarNumber(fields.first);
  if (!IsPresent(hr1, table)) return SegmentEnds::FirstMissing;
  const std::optional<std::int32_t> hr2 = ReadInteger(fields.second);
  if (!hr2 || !IsPresent(*hr2, table)) {
    // The first star's outcome comes first; then the second field's own
    // failure or absence.
    StarAtEpoch(fields.first, table, t, first);
    StarNumber(fields.second);  // throws when the number does not read
    return SegmentEnds::SecondMissing;
  }
  PairAtEpoch(table[hr1], table[*hr2], t, first, second);
  return SegmentEnds::Found;
}

}  // namespace vazivirire1
