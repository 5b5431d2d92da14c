#include "catalogue/number_text.h"

namespace vazivirire1 {

namespace {

// Value of c as a digit in base, or -1.
int DigitValue(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9') {
    digit = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  }
  return digit < base ? digit : -1;
}

// Splits off the base prefix of an unsigned integer text.
int TakeBase(std::string_view& text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    return 16;
  }
  if (text.empty()) return 10;
  switch (text[0]) {
    case '$':
    case 'x':
    case 'X':
      text.remove_prefix(1);
      return 16;
    case '%':
      text.remove_prefix(1);
      return 2;
    case '&':
      text.remove_prefix(1);
      return 8;
    default:
      return 10;
  }
}

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view text) {
  // The usual text, up to nine decimal digits and nothing else: the value of
  // the general rule below, which no such text can take past the range.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t value = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit > 9) break;
      value = value * 10 + static_cast<std::int32_t>(digit);
    }
    if (i == text.size()) return value;
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const int base = TakeBase(text);
  if (text.empty()) return std::nullopt;
  // The magnitude may reach 2^31 for a negative number.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace vazivirire1
