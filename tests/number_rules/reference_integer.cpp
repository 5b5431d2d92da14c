/*
 * Reads an optional sign, a base prefix and at least one digit, then judges the signed value
 * against the 32-bit range. The first table row whose prefix matches decides alone, so "0x"
 * without digits is invalid and is not tried again as decimal.
 */
#include "reference_integer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vazivirire1::testing {

namespace {

struct Prefix {
  const char* text;
  int base;
  const char* digits;
};

// Longest prefix first, so that "0x" is not taken as the decimal digit 0.
constexpr Prefix Prefixes[] = {
    {"0x", 16, "0123456789abcdefABCDEF"},
    {"0X", 16, "0123456789abcdefABCDEF"},
    {"$", 16, "0123456789abcdefABCDEF"},
    {"x", 16, "0123456789abcdefABCDEF"},
    {"X", 16, "0123456789abcdefABCDEF"},
    {"%", 2, "01"},
    {"&", 8, "01234567"},
    {"", 10, "0123456789"},
};

}  // namespace

IntegerVerdict ReferenceInteger(const std::string& text, std::int32_t& value) {
  std::size_t at = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    at = 1;
  }
  for (const Prefix& prefix : Prefixes) {
    const std::string p = prefix.text;
    if (text.compare(at, p.size(), p) != 0) continue;
    const std::string digits = text.substr(at + p.size());
    // Checked before the conversion because strtoll itself would accept leading blanks, another
    // sign or a second "0x".
    if (digits.empty() || digits.find_first_not_of(prefix.digits) != std::string::npos) {
      return IntegerVerdict::Invalid;
    }
    errno = 0;
    char* end = nullptr;
    const long long magnitude = std::strtoll(digits.c_str(), &end, prefix.base);
    // Past this point magnitude is at most 9223372036854775807, so negating it cannot overflow.
    if (errno == ERANGE) return IntegerVerdict::OutOfRange;
    if (end != digits.c_str() + digits.size()) return IntegerVerdict::Invalid;
    const long long signedValue = negative ? -magnitude : magnitude;
    // The range is tested after the sign is applied: "-2147483648" is valid, "2147483648" is not.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return IntegerVerdict::OutOfRange;
    value = static_cast<std::int32_t>(signedValue);
    return IntegerVerdict::Valid;
  }
  return IntegerVerdict::Invalid;  // not reached: the empty prefix always matches
}

}  // namespace vazivirire1::testing
