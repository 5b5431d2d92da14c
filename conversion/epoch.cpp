#include "conversion/epoch.h"

#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"

namespace vazivirire1 {

double ElapsedYears(const std::string& epochText) {
  long double epoch = 0.0L;
  if (!TryParseDecimal(TrimControls(epochText), epoch)) {
    throw std::runtime_error("\"" + epochText + "\" is an invalid float");
  }
  return RoundToDouble(epoch - static_cast<long double>(CatalogueEpoch));
}

}  // namespace vazivirire1
