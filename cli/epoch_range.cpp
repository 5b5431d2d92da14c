/*
 * Expands FROM:TO:STEP into epoch texts by stepping whole numbers. The three parts are read,
 * limited in length and brought to one shared exponent, after which comparing and adding their
 * digits is exact. No rounding error builds up along the range, so TO is reached exactly or not at
 * all.
 */
#include "cli/epoch_range.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/number_text.h"
#include "cli/range_decimal.h"
#include "cli/usage_error.h"

namespace vazivirire1::cli {

namespace {

// The longest file name, and so the longest epoch text a name can hold.
constexpr long long LongestText = 255;

[[noreturn]] void BadRange(const std::string& range, const std::string& why) {
  throw UsageError("bad range '" + range + "' for --epochs: " + why, "convert");
}

RangeDecimal RangePart(const std::string& range, const std::string& part) {
  const std::string_view trimmed = TrimControls(part);
  bool reads = false;
  try {
    // A part must pass both readers: the epoch's own number rule here and the exact decimal reader
    // below. A throw leaves reads false and ends in the same message.
    reads = ReadDecimal(trimmed).has_value();
  } catch (const std::runtime_error&) {  // beyond the 80-bit range
  }
  RangeDecimal value;
  if (!reads || !ReadRangeDecimal(trimmed, value)) {
    BadRange(range, "'" + part + "' is no decimal number");
  }
  // A short text can stand for a very long number: 1e300 takes 301 digits written out and is
  // refused before any scaling.
  if (WrittenLength(value) > LongestText) {
    BadRange(range, "'" + part + "' written out is longer than a file name (" +
                        std::to_string(LongestText) + " characters)");
  }
  return value;
}

}  // namespace

std::vector<std::string> RangeEpochTexts(const std::string& range, std::size_t room) {
  const std::size_t colon1 = range.find(':');
  const std::size_t colon2 = colon1 == std::string::npos ? colon1 : range.find(':', colon1 + 1);
  if (colon2 == std::string::npos || range.find(':', colon2 + 1) != std::string::npos) {
    BadRange(range, "expected FROM:TO:STEP");
  }
  RangeDecimal from = RangePart(range, range.substr(0, colon1));
  RangeDecimal to = RangePart(range, range.substr(colon1 + 1, colon2 - colon1 - 1));
  RangeDecimal step = RangePart(range, range.substr(colon2 + 1));
  // All three at the lowest exponent, where each is a whole number.
  const long long exponent = std::min({from.exponent, to.exponent, step.exponent});
  // For 2000:2001:0.25 the shared exponent is -2, giving 200000, 200100 and 25, and so five
  // epochs.
  from = AtExponent(from, exponent);
  to = AtExponent(to, exponent);
  step = AtExponent(step, exponent);

  std::vector<std::string> texts;
  auto add = [&](const RangeDecimal& epoch) {
    if (texts.size() == room) {
      throw UsageError("too many epochs: at most " + std::to_string(MaxEpochs) + " in one call",
                       "convert");
    }
    texts.push_back(ShortestText(epoch));
  };
  // Tested before the step, so 2000:2000:0 is one epoch and no error.
  if (to.digits == from.digits) {
    add(from);
    return texts;
  }
  if (step.digits == 0) BadRange(range, "STEP is zero");
  const bool up = to.digits > from.digits;
  if (up != (step.digits > 0)) BadRange(range, "STEP leads away from TO");
  // The step is not zero and points towards TO, so the loop ends. A range that misses TO stops
  // short: 2000:2001:0.4 gives 2000, 2000.4 and 2000.8.
  for (RangeDecimal epoch = from; up ? epoch.digits <= to.digits : epoch.digits >= to.digits;
       epoch.digits += step.digits) {
    add(epoch);
  }
  return texts;
}

}  // namespace vazivirire1::cli
