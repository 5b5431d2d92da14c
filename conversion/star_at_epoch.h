#pragma once
// One end of a segment at the epoch, as the line file gets it.

#include <string_view>

#include "catalogue/star_table.h"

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

}  // namespace vazivirire1
