#pragma once
// The general reader of decimal number text, for the texts that the fast
// exact path cannot read.

#include <optional>
#include <string_view>

namespace vazivirire1 {

// The same rule and results as ReadDecimal by the slow, general path: the
// syntax checked, then strtold in the "C" locale. ReadDecimal takes it for
// the texts that its exact fast path cannot read.
std::optional<long double> ReadDecimalFull(std::string_view text);

}  // namespace vazivirire1
