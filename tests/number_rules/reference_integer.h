#pragma once
// A plain second reading of the integer rule, for the differential test: the
// sign and base prefix are matched against a table, the digits are checked
// against the base's alphabet, and strtoll converts them.

#include <cstdint>
#include <string>

namespace vazivirire1::testing {

enum class IntegerVerdict { Invalid, OutOfRange, Valid };

// text is already trimmed. value is set only for Valid.
IntegerVerdict ReferenceInteger(const std::string& text, std::int32_t& value);

}  // namespace vazivirire1::testing
