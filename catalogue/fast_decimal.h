#pragma once
// A fast exact reader of decimal number text into the 80-bit format.

#include <string_view>

namespace vazivirire1 {

// The same rule, value and failures as TryParseDecimal, and faster for the
// short fields of the catalogue.
//
// 1. When the significant digits fit in 64 bits and the power of ten lies in
//    10^-27..10^27, both operands are exact in the 80-bit format (5^27 < 2^64),
//    so one correctly rounded multiplication or division gives the correctly
//    rounded value of the text.
// 2. Any other text that follows the rule goes to the full conversion
//    (strtold_l in the "C" locale), which throws the floating overflow failure
//    past the 80-bit range. The exact path never leaves the range.
// 3. Relies on what the process keeps throughout: rounding to nearest and the
//    x87 precision control at its default of a 64-bit significand.
bool TryParseDecimalFast(std::string_view text, long double& value);

}  // namespace vazivirire1
