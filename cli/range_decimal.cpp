/*
 * Holds decimals as a GMP integer and a power of ten, so no binary rounding enters.
 * ReadRangeDecimal parses the text and strips trailing zeros into the exponent; WrittenLength
 * computes a text's size without building it, which lets a caller refuse a huge exponent before
 * ShortestText allocates the zeros. AtExponent rescales a number so that two of them can be added
 * digit by digit as integers.
 */
#include "cli/range_decimal.h"

#include <algorithm>
#include <cctype>

namespace vazivirire1::cli {

namespace {

constexpr long long ExponentLimit = 1000000000;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The decimal digits of |value|.
std::string Magnitude(const mpz_class& value) { return mpz_class(abs(value)).get_str(); }

}  // namespace

bool ReadRangeDecimal(std::string_view text, RangeDecimal& value) {
  std::size_t at = 0;
  value = RangeDecimal{};
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // Both sides of the point are gathered without it: "1.50" gives "150" with two fraction digits.
  std::string digits;
  long long fractionDigits = 0;
  bool point = false;
  for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
    } else {
      digits.push_back(text[at]);
      if (point) ++fractionDigits;
    }
  }
  if (digits.empty()) return false;
  long long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negativeExponent = text[at] == '-';
      ++at;
    }
    if (at == text.size()) return false;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      // Capping at every step keeps exponent * 10 plus a digit well within long long, however many
      // digits are typed.
      exponent = std::min(ExponentLimit, exponent * 10 + (text[at] - '0'));
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (at != text.size()) return false;

  value.digits.set_str(digits, 10);
  // Zero must leave here: it is divisible by ten for ever, so the loop below would not end.
  if (value.digits == 0) return true;
  if (negative) value.digits = -value.digits;
  value.exponent = exponent - fractionDigits;
  // For "1.50", 150 with exponent -2 becomes 15 with exponent -1.
  while (mpz_divisible_ui_p(value.digits.get_mpz_t(), 10) != 0) {
    value.digits /= 10;
    ++value.exponent;
  }
  value.exponent = std::clamp(value.exponent, -ExponentLimit, ExponentLimit);
  return true;
}

long long WrittenLength(const RangeDecimal& value) {
  if (value.digits == 0) return 1;
  const long long size = static_cast<long long>(Magnitude(value.digits).size());
  const long long sign = value.digits < 0 ? 1 : 0;
  if (value.exponent >= 0) return sign + size + value.exponent;
  // 5 with exponent -3 is "0.005": 2 + 3 = 5 characters.
  if (-value.exponent >= size) return sign + 2 - value.exponent;  // "0." and zeros
  return sign + size + 1;
}

std::string ShortestText(const RangeDecimal& value) {
  if (value.digits == 0) return "0";
  const std::string sign = value.digits < 0 ? "-" : "";
  std::string digits = Magnitude(value.digits);
  if (value.exponent >= 0) {
    return sign + digits + std::string(static_cast<std::size_t>(value.exponent), '0');
  }
  const std::size_t fraction = static_cast<std::size_t>(-value.exponent);
  // Pads so that one digit is left before the point: "5" with three fraction digits becomes
  // "0005", split into "0" and "005".
  if (fraction >= digits.size()) digits.insert(0, fraction - digits.size() + 1, '0');
  std::string whole = digits.substr(0, digits.size() - fraction);
  std::string part = digits.substr(digits.size() - fraction);
  // When the part is all zeros, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // part is erased and no point is written.
  part.erase(part.find_last_not_of('0') + 1);
  return sign + whole + (part.empty() ? "" : "." + part);
}

RangeDecimal AtExponent(const RangeDecimal& value, long long to) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(value.exponent - to));
  return {value.digits * scale, to};
}

}  // namespace vazivirire1::cli
