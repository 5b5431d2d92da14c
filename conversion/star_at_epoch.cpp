#include "conversion/star_at_epoch.h"

#include <cstdint>

#include "astrometry/propagation.h"
#include "catalogue/float_overflow.h"
#include "conversion/angle_units.h"
#include "conversion/star_number.h"

namespace vazivirire1 {

bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end) {
  const std::int32_t hr = StarNumber(fieldText);
  if (!StarTable::HasSlot(hr) || IsMissing(table[hr])) return false;
  const StarEntry star = table[hr];
  double ra = star.ra;
  double de = star.de;
  ClearFloatOverflow();
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  end.hours = RadiansToHours(ra);
  end.degrees = RadiansToDegrees(de);
  CheckFloatOverflow();
  return true;
}

}  // namespace vazivirire1
