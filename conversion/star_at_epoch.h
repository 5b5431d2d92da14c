#pragma once
// One end of a segment at the epoch, as the line file gets it.

#include <string_view>

#include "catalogue/star_table.h"
#include "conversion/figure_line.h"

namespace vazivirire1 {

// A star's position at the epoch: right ascension in hours, declination in
// degrees.
struct EndPoint {
  double hours;
  double degrees;
};

// Looks up the star of a field text and carries it t years from the
// catalogue epoch. False when the star is missing: its number has no slot, or
// the slot is empty. Throws on a number that does not read and on overflow.
bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end);

// A star already looked up, carried t years from the catalogue epoch, with
// the arithmetic of StarAtEpoch. Throws on overflow.
EndPoint EntryAtEpoch(const StarEntry& star, double t);

// Two stars already looked up, carried together, each with the arithmetic of
// StarAtEpoch. Throws on either star's overflow.
void PairAtEpoch(const StarEntry& a, const StarEntry& b, double t, EndPoint& first,
                 EndPoint& second);

// Which end of a segment line was found missing, if any.
enum class SegmentEnds { Found, FirstMissing, SecondMissing };

// Both ends of a segment line, with the outcome of StarAtEpoch on the first
// field and then, if the first star is there, on the second: the second field
// is not read when the first star is missing, and a failure of the first
// star (its overflow) comes before anything about the second. When both stars
// are there they are carried together, each with the same arithmetic as
// StarAtEpoch.
SegmentEnds SegmentAtEpoch(const SegmentFields& fields, const StarTable& table, double t,
                           EndPoint& first, EndPoint& second);

}  // namespace vazivirire1
