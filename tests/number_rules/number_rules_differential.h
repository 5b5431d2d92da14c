#pragma once
// Runs the project's trim, integer and decimal rules (both decimal readers) and the plain
// references on the same raw texts, and counts the outcomes. Shared by the differential test and
// the number-rules fuzz target.

#include <string>

namespace vazivirire1::testing {

class NumberRulesDifferential {
 public:
  // Trims raw as callers do, then applies both rules on both sides. False,
  // with the difference in failure(), at the first disagreement.
  bool Check(const std::string& raw);

  const std::string& failure() const { return failure_; }

  // One line of counts, headed by what.
  void Print(const char* what) const;

  unsigned long long texts = 0;
  unsigned long long integerValid = 0, integerOutOfRange = 0, integerInvalid = 0;
  unsigned long long decimalValid = 0, decimalDoubleOverflow = 0, decimalExtendedOverflow = 0,
                     decimalInvalid = 0;

 private:
  bool CheckInteger(const std::string& text);
  bool CheckDecimal(const std::string& text);

  std::string failure_;
};

// The text with every byte outside printable ASCII as \xNN, in quotes.
std::string Shown(const std::string& text);

}  // namespace vazivirire1::testing
