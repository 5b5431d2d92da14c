/*
 * Check trims one raw text by two routes, then hands the reference's trimmed text to the integer
 * comparison and, if that agrees, to the decimal one. The first disagreement returns false and
 * leaves its description in failure_. Results of the decimal readers are first turned into a
 * DecimalVerdict, so that refusals, overflows and values compare alike. A text is counted in texts
 * before anything is compared, but in an outcome counter only once the two sides agree on that
 * rule. After a run without disagreement the integer counts and the decimal counts therefore each
 * add up to texts.
 */
#include "number_rules_differential.h"

#include <locale.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "catalogue/column_text.h"
#include "catalogue/fast_decimal.h"
#include "catalogue/float_overflow.h"
#include "catalogue/full_decimal.h"
#include "catalogue/number_text.h"
#include "reference_decimal.h"
#include "reference_integer.h"

namespace vazivirire1::testing {

namespace {

// v in decimal and in hexadecimal, with "." whatever the locale.
std::string ShownExtended(long double v) {
  // Created once and kept for the life of the process. uselocale affects the calling thread only,
  // so a locale set with setlocale stays in force for the rest of the program.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const locale_t previous = uselocale(c);
  char text[96];
  std::snprintf(text, sizeof text, "%.21Le (%La)", v, v);
  // Restored before returning, so that later calls of the project's readers run under the caller's
  // locale again.
  uselocale(previous);
  return text;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Leading and trailing bytes of code 0..32 removed, by a different route than
// the project's TrimControls.
std::string ReferenceTrim(const std::string& text) {
  // Built byte by byte so that code 0 is part of the set; a string literal would end at it.
  std::string controls;
  for (int c = 0; c <= 32; ++c) controls += static_cast<char>(c);
  const std::size_t first = text.find_first_not_of(controls);
  // Covers both an empty text and one made of control bytes alone, where substr would throw on
  // npos. Otherwise "\t12 " gives first 1 and last 2, so the length is 2.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(controls) - first + 1);
}

std::string Describe(const DecimalVerdict& v) {
  switch (v.kind) {
    case DecimalVerdict::Invalid:
      return "invalid";
    case DecimalVerdict::ExtendedOverflow:
      return "overflow beyond the 80-bit range";
    default:
      return "valid " + ShownExtended(v.extended) +
             (v.doubleOverflow ? ", double overflow" : ", double " + ShownExtended(v.rounded));
  }
}

using DecimalReader = std::optional<long double> (*)(std::string_view);

// What one of the project's decimal readers makes of a trimmed text, in the
// reference's terms.
DecimalVerdict ProjectDecimal(DecimalReader read, std::string_view text) {
  // Starts as Invalid, which is what a reader's empty result returns unchanged.
  DecimalVerdict verdict;
  std::optional<long double> readValue;
  try {
    readValue = read(text);
    if (!readValue) return verdict;
  } catch (const std::runtime_error& e) {
    // Overflow is recognised by its message alone. Another runtime_error is rethrown and stops the
    // run instead of passing as a verdict.
    if (std::string(e.what()) != FloatOverflowMessage) throw;
    verdict.kind = DecimalVerdict::ExtendedOverflow;
    return verdict;
  }
  verdict.kind = DecimalVerdict::Valid;
  verdict.extended = *readValue;
  // A separate try, because an overflow here leaves the 80-bit value valid: 1e400 fits that format
  // but not a double, so it is Valid with doubleOverflow set.
  try {
    verdict.rounded = RoundToDouble(*readValue);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()) != FloatOverflowMessage) throw;
    verdict.doubleOverflow = true;
  }
  return verdict;
}

// Fields are compared only where they carry a value: extended for Valid verdicts, rounded only
// when neither side overflowed.
bool SameDecimal(const DecimalVerdict& a, const DecimalVerdict& b) {
  if (a.kind != b.kind) return false;
  if (a.kind != DecimalVerdict::Valid) return true;
  return SameBits(a.extended, b.extended) && a.doubleOverflow == b.doubleOverflow &&
         (a.doubleOverflow || SameBits(a.rounded, b.rounded));
}

}  // namespace

std::string Shown(const std::string& text) {
  std::string shown = "\"";
  for (const unsigned char c : text) {
    // The space is escaped as well, so blanks at the ends of a text stay visible. The unsigned
    // loop variable keeps byte 0xFF at two hex digits; a negative char would print as FFFFFFFF.
    if (c >= 0x21 && c < 0x7f && c != '\\' && c != '"') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown + "\"";
}

bool NumberRulesDifferential::Check(const std::string& raw) {
  ++texts;
  const std::string_view trimmed = TrimControls(raw);
  const std::string expectedTrim = ReferenceTrim(raw);
  if (trimmed != expectedTrim) {
    failure_ = "trim of " + Shown(raw) + ": project " + Shown(std::string(trimmed)) +
               ", reference " + Shown(expectedTrim);
    return false;
  }
  return CheckInteger(expectedTrim) && CheckDecimal(expectedTrim);
}

bool NumberRulesDifferential::CheckInteger(const std::string& text) {
  std::int32_t expected = 0;
  const IntegerVerdict verdict = ReferenceInteger(text, expected);
  const std::optional<std::int32_t> read = ReadInteger(text);
  const bool ok = read.has_value();
  const std::int32_t value = read.value_or(0);
  // ReadInteger refuses malformed and out-of-range texts alike, so either reference verdict agrees
  // with a refusal. The 0 from value_or takes no part in the comparison, since value counts only
  // when ok is true.
  if (ok != (verdict == IntegerVerdict::Valid) || (ok && value != expected)) {
    failure_ = "integer " + Shown(text) + ": project " +
               (ok ? "valid " + std::to_string(value) : std::string("refused")) + ", reference " +
               (verdict == IntegerVerdict::Valid        ? "valid " + std::to_string(expected)
                : verdict == IntegerVerdict::OutOfRange ? "out of the 32-bit range"
                                                        : "invalid");
    return false;
  }
  if (verdict == IntegerVerdict::Valid) ++integerValid;
  if (verdict == IntegerVerdict::OutOfRange) ++integerOutOfRange;
  if (verdict == IntegerVerdict::Invalid) ++integerInvalid;
  return true;
}

bool NumberRulesDifferential::CheckDecimal(const std::string& text) {
  const DecimalVerdict expected = ReferenceDecimal(text);
  const struct {
    const char* name;
    DecimalReader read;
  } readers[] = {{"ReadDecimal", ReadDecimal},
                 {"ReadDecimalFull", ReadDecimalFull},
                 {"ReadDecimalCarefully", fast_decimal_detail::ReadDecimalCarefully}};
  // Each reader must match the same reference verdict, so the readers are also held to each other,
  // bit for bit.
  for (const auto& reader : readers) {
    const DecimalVerdict seen = ProjectDecimal(reader.read, text);
    if (!SameDecimal(expected, seen)) {
      failure_ = "decimal " + Shown(text) + ": " + reader.name + " " + Describe(seen) +
                 ", reference " + Describe(expected);
      return false;
    }
  }
  if (expected.kind == DecimalVerdict::Invalid) ++decimalInvalid;
  if (expected.kind == DecimalVerdict::ExtendedOverflow) ++decimalExtendedOverflow;
  if (expected.kind == DecimalVerdict::Valid) {
    // The conditional yields the member itself, not a copy, so the increment reaches the chosen
    // counter.
    ++(expected.doubleOverflow ? decimalDoubleOverflow : decimalValid);
  }
  return true;
}

void NumberRulesDifferential::Print(const char* what) const {
  std::printf(
      "%s: %llu texts; integer rule: %llu valid, %llu out of the 32-bit range, %llu invalid; "
      "decimal rule: %llu valid, %llu beyond double, %llu beyond the 80-bit range, %llu invalid\n",
      what, texts, integerValid, integerOutOfRange, integerInvalid, decimalValid,
      decimalDoubleOverflow, decimalExtendedOverflow, decimalInvalid);
}

}  // namespace vazivirire1::testing
