#include "cli/epoch_range.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "cli/usage_error.h"

namespace vazivirire1::cli {

namespace {

[[noreturn]] void BadRange(const std::string& range, const std::string& why) {
  throw UsageError("bad range '" + range + "' for --epochs: " + why, "convert");
}

double RangePart(const std::string& range, const std::string& part) {
  long double value = 0.0L;
  try {
    if (TryParseDecimal(TrimControls(part), value)) return RoundToDouble(value);
  } catch (const std::runtime_error&) {  // beyond the range of double
  }
  BadRange(range, "'" + part + "' is no decimal number");
}

}  // namespace

std::string ShortestEpochText(double value) {
  char text[400];  // fixed notation of any double fits
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, end.ptr);
}

std::vector<std::string> RangeEpochTexts(const std::string& range, std::size_t room) {
  const std::size_t colon1 = range.find(':');
  const std::size_t colon2 = colon1 == std::string::npos ? colon1 : range.find(':', colon1 + 1);
  if (colon2 == std::string::npos || range.find(':', colon2 + 1) != std::string::npos) {
    BadRange(range, "expected FROM:TO:STEP");
  }
  const double from = RangePart(range, range.substr(0, colon1));
  const double to = RangePart(range, range.substr(colon1 + 1, colon2 - colon1 - 1));
  const double step = RangePart(range, range.substr(colon2 + 1));
  if (step == 0.0) BadRange(range, "STEP is zero");
  if ((step > 0.0 && from > to) || (step < 0.0 && from < to)) {
    BadRange(range, "STEP leads away from TO");
  }

  std::vector<std::string> texts;
  for (long long i = 0;; ++i) {
    const long double exact = static_cast<long double>(from) + static_cast<long double>(i) * step;
    if (!std::isfinite(exact)) break;
    const double epoch = static_cast<double>(exact);
    if (step > 0.0 ? epoch > to : epoch < to) break;
    if (texts.size() == room) {
      throw UsageError("too many epochs: at most " + std::to_string(MaxEpochs) + " in one call",
                       "convert");
    }
    texts.push_back(ShortestEpochText(epoch));
  }
  return texts;
}

}  // namespace vazivirire1::cli
