#pragma once
// What one reader made of one text, in a form that compares bit for bit.

#include <optional>
#include <string>
#include <string_view>

namespace vazivirire1::testing {

using DecimalReader = std::optional<long double> (*)(std::string_view);

struct DecimalOutcome {
  bool valid = false;
  bool overflow = false;        // threw the floating overflow failure
  bool overflowFlag = false;    // FE_OVERFLOW raised by the call
  long double value = 0.0L;     // meaningful when valid and not overflow
  bool doubleOverflow = false;  // RoundToDouble(value) threw
  double rounded = 0.0;         // RoundToDouble(value) otherwise
};

// Runs reader on text with the overflow flag cleared first.
DecimalOutcome Read(DecimalReader reader, std::string_view text);

// The independent answer: the decimal rule as a regular expression, and
// strtold_l in the "C" locale for the value.
DecimalOutcome Reference(std::string_view text);

// Empty when a and b agree bit for bit; otherwise what differs.
std::optional<std::string> Difference(const DecimalOutcome& a, const DecimalOutcome& b);

// a for a failure message: the text escaped, the outcome with its bits.
std::string Describe(const DecimalOutcome& a);
std::string Quote(std::string_view text);

// True when a valid text has at most 64 bits of significant digits and a
// power of ten within 10^-27..10^27: the texts that need no full conversion.
bool TakesExactPath(std::string_view text);

}  // namespace vazivirire1::testing
