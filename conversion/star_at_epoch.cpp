/*
 * Carries catalogue stars to an epoch, singly, in pairs, or through EpochEnds, which keeps each
 * star's end by its slot. The calculations clear the overflow flag first and check it after the
 * unit conversions, before a result counts. EpochEnds::Segment settles which ends are missing,
 * carries two new stars together and leaves the other cases to Star.
 */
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
  // HasSlot has to come first, as it guards the lookup in the table.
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

namespace {

constexpr std::size_t SlotCount = LastHR - FirstHR + 1;

// FirstHR gives 0 and LastHR gives SlotCount - 1; hr must have a slot.
std::size_t SlotIndex(std::int32_t hr) { return static_cast<std::size_t>(hr - FirstHR); }

void FormatEnd(CarriedEnd& carried) {
  carried.fits = FormatLineFileEnd(carried.text, carried.end.hours, carried.end.degrees);
}

}  // namespace

// The new array leaves its ends uninitialised, so the zeros in carried_ are what keeps them from
// being read.
EpochEnds::EpochEnds(const StarTable& table, double t)
    : table_(table), t_(t), ends_(new CarriedEnd[SlotCount]), carried_(SlotCount, 0) {}

const CarriedEnd& EpochEnds::Star(std::int32_t hr) {
  const std::size_t slot = SlotIndex(hr);
  if (carried_[slot] == 0) {
    ends_[slot].end = EntryAtEpoch(table_[hr], t_);
    FormatEnd(ends_[slot]);
    // Marked last, so that a throw on overflow leaves the slot as not carried.
    carried_[slot] = 1;
  }
  return ends_[slot];
}

SegmentEnds EpochEnds::Segment(const SegmentFields& fields, const CarriedEnd*& first,
                               const CarriedEnd*& second) {
  const std::int32_t hr1 = StarNumber(fields.first);
  if (!IsPresent(hr1, table_)) return SegmentEnds::FirstMissing;
  // ReadInteger reports an unreadable number without throwing, which leaves room to carry the
  // first star before StarNumber fails.
  const std::optional<std::int32_t> hr2 = ReadInteger(fields.second);
  if (!hr2 || !IsPresent(*hr2, table_)) {
    first = &Star(hr1);         // the first star's overflow comes first
    StarNumber(fields.second);  // throws when the number does not read
    return SegmentEnds::SecondMissing;
  }
  const std::size_t slot1 = SlotIndex(hr1);
  const std::size_t slot2 = SlotIndex(*hr2);
  // A line that names one new star twice is left to Star, which carries it in the first call and
  // returns the kept end in the second.
  if (carried_[slot1] == 0 && carried_[slot2] == 0 && slot1 != slot2) {
    PairAtEpoch(table_[hr1], table_[*hr2], t_, ends_[slot1].end, ends_[slot2].end);
    FormatEnd(ends_[slot1]);
    FormatEnd(ends_[slot2]);
    carried_[slot1] = 1;
    carried_[slot2] = 1;
  }
  // With one of them carried before, the other is carried alone; its
  // overflow fails the run as the pair's would.
  first = &Star(hr1);
  // After a pair was carried above, both calls merely return the kept ends.
  second = &Star(*hr2);
  return SegmentEnds::Found;
}

}  // namespace vazivirire1
