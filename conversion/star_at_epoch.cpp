/*
 * Parses a field's number, looks it up and carries that star.
 */
#include "conversion/star_at_epoch.h"

#include <cstdint>

#include "conversion/star_number.h"

namespace vazivirire1 {

bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end) {
  const std::int32_t hr = StarNumber(fieldText);
  // The slot test comes first because it guards the indexing; end stays untouched on false.
  if (!StarTable::HasSlot(hr) || IsMissing(table[hr])) return false;
  end = CarryStar(table[hr], t);
  return true;
}

}  // namespace vazivirire1
