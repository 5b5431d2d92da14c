#pragma once
// A star of an HR field text at the epoch, for the readers of figure files
// that are not yet on the figure plan.

#include <string_view>

#include "catalogue/star_table.h"
#include "conversion/star_carrier.h"

namespace vazivirire1 {

// Looks up the star of a field text and carries it t years from the
// catalogue epoch. False when the star is missing: its number has no slot, or
// the slot is empty. Throws on a number that does not read and on overflow.
bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end);

}  // namespace vazivirire1
