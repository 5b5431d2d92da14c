#pragma once
// The general reader of decimal number text, for the texts that the fast
// exact path cannot read.

#include <string_view>

namespace vazivirire1 {

// The same rule and results as TryParseDecimal by the slow, general path:
// the syntax checked, then strtold in the "C" locale. TryParseDecimal takes
// it for the texts that its exact fast path cannot read.
bool TryParseDecimalFull(std::string_view text, long double& value);

}  // namespace vazivirire1
