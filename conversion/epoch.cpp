/*
 * Reads one epoch text three ways: as years from the catalogue epoch, as the epoch itself, and as
 * a range check that returns its message instead of throwing. The same trimming and parsing in
 * each keeps them agreed on what counts as a number.
 */
#include "conversion/epoch.h"

#include <optional>
#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"
#include "precession/frame_of_date.h"

namespace vazivirire1 {

double ElapsedYears(const std::string& epochText) {
  const std::optional<long double> epoch = ReadDecimal(TrimControls(epochText));
  if (!epoch) throw std::runtime_error("\"" + epochText + "\" is an invalid float");
  // Subtracting before the one rounding keeps digits that rounding the epoch first could lose.
  return RoundToDouble(*epoch - static_cast<long double>(CatalogueEpoch));
}

double EpochYears(const std::string& epochText) {
  const std::optional<long double> epoch = ReadDecimal(TrimControls(epochText));
  if (!epoch) throw std::runtime_error("\"" + epochText + "\" is an invalid float");
  return RoundToDouble(*epoch);
}

std::string EpochOfDateFailure(const std::string& epochText) {
  std::optional<long double> epoch;
  try {
    epoch = ReadDecimal(TrimControls(epochText));
  } catch (const std::runtime_error&) {  // beyond the 80-bit range: told as it is read
    return "";
  }
  // Compared unrounded, so that no epoch beyond double's range is let through.
  if (!epoch || (*epoch >= EarliestEpochOfDate && *epoch <= LatestEpochOfDate)) return "";
  // Both limits are accepted: 200000 passes, 200001 gets this text.
  return "epoch " + epochText + ": the frame of date is known from -200000 to 200000 only";
}

}  // namespace vazivirire1
