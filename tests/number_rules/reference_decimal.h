#pragma once
// A plain second reading of the decimal rule, for the differential test: a
// table-driven state machine checks the text, strtold in the "C" locale reads
// it, and the double rounding is judged against the exact overflow threshold.

#include <string>

namespace vazivirire1::testing {

struct DecimalVerdict {
  enum Kind { Invalid, ExtendedOverflow, Valid } kind = Invalid;
  long double extended = 0.0L;  // Valid: the text rounded to the 80-bit format
  bool doubleOverflow = false;  // Valid: rounding extended to double overflows
  double rounded = 0.0;         // Valid and no double overflow: extended as a double
};

// text is already trimmed.
DecimalVerdict ReferenceDecimal(const std::string& text);

}  // namespace vazivirire1::testing
