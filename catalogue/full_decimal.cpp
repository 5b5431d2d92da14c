#include "catalogue/full_decimal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/float_overflow.h"
#include "files/c_locale.h"

namespace vazivirire1 {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// True when text is a whole decimal number by the decimal rule.
bool IsDecimalSyntax(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDecimalDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDecimalDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && IsDecimalDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

}  // namespace

std::optional<long double> ReadDecimalFull(std::string_view text) {
  // The syntax is checked here, so that nothing else strtold knows (inf, nan,
  // hexadecimal, leading blanks) is taken.
  if (!IsDecimalSyntax(text)) return std::nullopt;
  // strtold needs a terminated text; fields are short, so the stack usually holds it.
  char small[64];
  std::string large;
  const char* terminated = small;
  if (text.size() < sizeof small) {
    std::memcpy(small, text.data(), text.size());
    small[text.size()] = '\0';
  } else {
    large.assign(text);
    terminated = large.c_str();
  }
  const long double parsed = strtold_l(terminated, nullptr, CLocale());
  // Past the 80-bit range strtold gives infinity; below it, 0 or a subnormal.
  if (std::isinf(parsed)) ThrowFloatOverflow();
  return parsed;
}

}  // namespace vazivirire1
