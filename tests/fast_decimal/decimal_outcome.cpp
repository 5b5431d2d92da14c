/*
 * Turns the conversion of a decimal text into a record that can be compared: validity, overflow,
 * the floating-point overflow flag, the 80-bit value and its rounding to double. Read fills the
 * record from a given reader, Reference from a regular expression and the C library, and
 * Difference names the first point where two records disagree. Both sides clear the overflow flag
 * before converting and sample it before rounding, an order that the comparison depends on.
 * TakesExactPath works out from the text alone whether its digits and power of ten are within the
 * exact range.
 */
#include "decimal_outcome.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <stdexcept>

#include "catalogue/float_overflow.h"
#include "files/c_locale.h"

namespace vazivirire1::testing {

namespace {

// Overflow arrives as a plain runtime_error, so its message is all that tells it apart; the
// callers rethrow anything else.
bool IsOverflowFailure(const std::runtime_error& e) {
  return std::string(e.what()) == FloatOverflowMessage;
}

// Expects outcome.value to hold a finite result. A value can fit the 80-bit format and still be
// too large for double, as 1e400 is, and that is recorded as an outcome of its own.
void Round(DecimalOutcome& outcome) {
  try {
    outcome.rounded = RoundToDouble(outcome.value);
  } catch (const std::runtime_error& e) {
    if (!IsOverflowFailure(e)) throw;
    outcome.doubleOverflow = true;
  }
}

// The 80 bits of x (the remaining bytes of a long double are padding).
std::string ExtendedBits(long double x) {
  unsigned char bytes[sizeof x] = {};
  std::memcpy(bytes, &x, 10);
  char hex[32];
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes, 8);
  // The bytes are in little-endian order, so byte 9 holds the sign and the high exponent bits. 1.0
  // comes out as "3fff:8000000000000000".
  const unsigned signAndExponent = bytes[8] | (bytes[9] << 8);
  std::snprintf(hex, sizeof hex, "%04x:%016llx", signAndExponent,
                static_cast<unsigned long long>(significand));
  return hex;
}

// Compares only the 10 bytes that carry the value, as the padding may hold anything. Unlike ==,
// this tells -0 from +0.
bool SameExtended(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

DecimalOutcome Read(DecimalReader reader, std::string_view text) {
  DecimalOutcome outcome;
  // The flag is sticky, so an overflow from an earlier text would otherwise be charged to this
  // one.
  ClearFloatOverflow();
  try {
    const std::optional<long double> value = reader(text);
    outcome.valid = value.has_value();
    if (value) outcome.value = *value;
  } catch (const std::runtime_error& e) {
    if (!IsOverflowFailure(e)) throw;
    // A number that is too large is still well-formed, so overflow counts as valid.
    outcome.valid = true;
    outcome.overflow = true;
  }
  // Read before Round, because rounding to double can raise the same flag.
  outcome.overflowFlag = std::fetestexcept(FE_OVERFLOW) != 0;
  if (outcome.valid && !outcome.overflow) Round(outcome);
  return outcome;
}

DecimalOutcome Reference(std::string_view text) {
  // Digits are needed on at least one side of the point: "5." and ".5" match, "." does not. The
  // whole text must match, so blanks around a number make it invalid.
  static const std::regex rule(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  DecimalOutcome outcome;
  const std::string copy(text);
  outcome.valid = std::regex_match(copy, rule);
  if (!outcome.valid) return outcome;
  ClearFloatOverflow();
  // The C locale fixes the point as the decimal separator, whatever locale the process uses.
  const long double value = strtold_l(copy.c_str(), nullptr, CLocale());
  outcome.overflowFlag = std::fetestexcept(FE_OVERFLOW) != 0;
  // The rule admits no "inf", so an infinite result can only come from overflow.
  outcome.overflow = std::isinf(value);
  if (!outcome.overflow) {
    outcome.value = value;
    Round(outcome);
  }
  return outcome;
}

std::optional<std::string> Difference(const DecimalOutcome& a, const DecimalOutcome& b) {
  if (a.valid != b.valid) return std::string("validity");
  // Two invalid texts agree, and their other fields carry no result to compare.
  if (!a.valid) return std::nullopt;
  if (a.overflow != b.overflow) return std::string("overflow failure");
  // Stands before the return for overflow so that the flag is compared in that case too.
  if (a.overflowFlag != b.overflowFlag) return std::string("overflow flag");
  if (a.overflow) return std::nullopt;
  if (!SameExtended(a.value, b.value)) return std::string("80-bit value");
  if (a.doubleOverflow != b.doubleOverflow) return std::string("overflow rounding to double");
  // rounded is set only if the rounding did not overflow.
  if (!a.doubleOverflow && !SameDouble(a.rounded, b.rounded)) return std::string("double value");
  return std::nullopt;
}

std::string Describe(const DecimalOutcome& a) {
  if (!a.valid) return "invalid";
  if (a.overflow) return "overflow failure";
  char text[160];
  if (a.doubleOverflow) {
    // 21 significant digits are enough to tell any two 80-bit values apart, as 17 are for double.
    std::snprintf(text, sizeof text, "%.21Lg [%s], double overflows", a.value,
                  ExtendedBits(a.value).c_str());
  } else {
    std::snprintf(text, sizeof text, "%.21Lg [%s], double %.17g", a.value,
                  ExtendedBits(a.value).c_str(), a.rounded);
  }
  return std::string(text) + (a.overflowFlag ? ", overflow flag" : "");
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // char may be signed; without the cast a byte such as 0x80 would be negative and print as more
    // than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127 || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Expects a valid text: apart from the point, every character before the exponent is taken as a
// digit unchecked.
bool TakesExactPath(std::string_view text) {
  // Significant digits and the power of ten of the last one.
  std::string digits;
  long long power = 0;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    digits += text[i];
    if (afterPoint) --power;
  }
  if (i < text.size()) {
    // strtoll saturates when the text is too large, so an endless exponent still ends up beyond
    // the bound below. That check comes before the one for zero, so "0e99999999999999999999" gives
    // false.
    const long long exponent = std::strtoll(std::string(text.substr(i + 1)).c_str(), nullptr, 10);
    if (exponent > 1000000 || exponent < -1000000) return false;
    power += exponent;
  }
  // For all zeros the search returns npos and the erase empties the string.
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.empty()) return true;  // zero
  const std::size_t last = digits.find_last_not_of('0');
  // Trailing zeros move into the power: "1200e3" has digits "12" and power 3 + 2 = 5.
  power += static_cast<long long>(digits.size() - 1 - last);
  digits.erase(last + 1);
  // Comparing as text is correct here because both sides have 20 digits. The bound is 2^64 - 1.
  if (digits.size() > 20 || (digits.size() == 20 && digits > "18446744073709551615")) return false;
  // 5^27 is below 2^64 and 5^28 is not, so 10^27 is the last power of ten that a 64-bit
  // significand holds exactly.
  return power >= -27 && power <= 27;
}

}  // namespace vazivirire1::testing
