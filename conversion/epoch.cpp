#include "conversion/epoch.h"

#include <optional>
#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"

namespace vazivirire1 {

double ElapsedYears(const std::string& epochText) {
  const std::optional<long double> epoch = ReadDecimal(TrimControls(epochText));
  if (!epoch) throw std::runtime_error("\"" + epochText + "\" is an invalid float");
  return RoundToDouble(*epoch - static_cast<long double>(CatalogueEpoch));
}

double EpochYears(const std::string& epochText) {
  const std::optional<long double> epoch = ReadDecimal(TrimControls(epochText));
  if (!epoch) throw std::runtime_error("\"" + epochText + "\" is an invalid float");
  return RoundToDouble(*epoch);
}

}  // namespace vazivirire1
