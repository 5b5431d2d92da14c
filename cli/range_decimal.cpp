/*
 * Does exact decimal arithmetic on sign, digit string and power of ten, so no binary rounding
 * enters. ReadRangeDecimal leaves a number in its shortest form, with trailing zeros moved into
 * the exponent. Compare and Sum look at the digits alone, so both operands must first be brought
 * to one exponent with AtExponent. ShortestText then drops the fraction zeros this padding added.
 */
#include "cli/range_decimal.h"

#include <algorithm>
#include <cctype>

namespace vazivirire1::cli {

namespace {

// Capping at this bound also keeps the parsing step exponent * 10 + digit near 10^10 at most, far
// inside long long.
constexpr long long ExponentLimit = 1000000000;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Magnitudes as digit strings without leading zeros.
int CompareMagnitudes(const std::string& a, const std::string& b) {
  // Without leading zeros the longer string is the larger number: 100 beats 99, though as text it
  // sorts first.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string StripLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  // A string of zeros keeps one "0", the only form IsZero recognises.
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  // The loop outlasts both numbers while a carry remains: 99 + 1 gives 0, 0 and then 1, reversed
  // to 100.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    int digit = carry;
    if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
    if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
    sum.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return sum;
}

// a - b for a >= b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
  std::string difference;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int digit = a[a.size() - 1 - i] - '0' - borrow;
    if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
    // A negative digit takes ten from the next place: 100 - 1 gives 9, 9, 0 from the right, and
    // "099" is then stripped to "99".
    borrow = digit < 0 ? 1 : 0;
    difference.push_back(static_cast<char>('0' + digit + 10 * borrow));
  }
  std::reverse(difference.begin(), difference.end());
  return StripLeadingZeros(difference);
}

}  // namespace

bool ReadRangeDecimal(std::string_view text, RangeDecimal& value) {
  std::size_t at = 0;
  value = RangeDecimal{};
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    value.negative = text[at] == '-';
    ++at;
  }
  std::string digits;
  long long fractionDigits = 0;
  bool point = false;
  // A second point ends this loop, so "1.2.3" is refused by the test for leftover text further
  // down.
  for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
    } else {
      digits.push_back(text[at]);
      if (point) ++fractionDigits;
    }
  }
  // A sign or a point alone is no number, while "5." and ".5" both pass.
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
      exponent = std::min(ExponentLimit, exponent * 10 + (text[at] - '0'));
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (at != text.size()) return false;

  value.digits = StripLeadingZeros(digits);
  // Zero keeps exponent 0 and loses its sign, so "-0.00" equals "0" in Compare.
  if (value.IsZero()) {
    value.negative = false;
    return true;
  }
  // For "1200.50" the digits 120050 start at exponent -2; the one trailing zero then moves over,
  // leaving 12005 at -1.
  value.exponent = exponent - fractionDigits;
  const std::size_t last = value.digits.find_last_not_of('0');
  value.exponent += static_cast<long long>(value.digits.size() - 1 - last);
  value.digits.resize(last + 1);
  value.exponent = std::clamp(value.exponent, -ExponentLimit, ExponentLimit);
  return true;
}

long long WrittenLength(const RangeDecimal& value) {
  if (value.IsZero()) return 1;
  const long long size = static_cast<long long>(value.digits.size());
  const long long sign = value.negative ? 1 : 0;
  // Examples of the three cases: 12 at exponent 3 is "12000", 5 characters; 5 at -3 is "0.005", 2
  // + 3; 125 at -2 is "1.25", 3 + 1.
  if (value.exponent >= 0) return sign + size + value.exponent;
  if (-value.exponent >= size) return sign + 2 - value.exponent;  // "0." and zeros
  return sign + size + 1;
}

std::string ShortestText(const RangeDecimal& value) {
  if (value.IsZero()) return "0";
  std::string digits = value.digits;
  long long exponent = value.exponent;
  while (exponent < 0 && digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (exponent < 0 && digits == "0") exponent = 0;
  std::string text = value.negative ? "-" : "";
  if (exponent >= 0) return text + digits + std::string(static_cast<std::size_t>(exponent), '0');
  const std::size_t fraction = static_cast<std::size_t>(-exponent);
  // Pads so that one digit stays before the point: 5 at exponent -3 becomes "0005", split into "0"
  // and "005".
  if (fraction >= digits.size()) digits.insert(0, fraction - digits.size() + 1, '0');
  return text + digits.substr(0, digits.size() - fraction) + "." +
         digits.substr(digits.size() - fraction);
}

RangeDecimal AtExponent(const RangeDecimal& value, long long to) {
  RangeDecimal scaled = value;
  // Zero must stay a single "0", since "000" would no longer count as zero.
  if (value.IsZero()) {
    scaled.exponent = to;
    return scaled;
  }
  // A target above value.exponent would make this count negative and wrap to a huge size. Going
  // from exponent 1 to -1 turns 12 into 1200.
  scaled.digits.append(static_cast<std::size_t>(value.exponent - to), '0');
  scaled.exponent = to;
  return scaled;
}

int Compare(const RangeDecimal& a, const RangeDecimal& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitudes = CompareMagnitudes(a.digits, b.digits);
  return a.negative ? -magnitudes : magnitudes;
}

RangeDecimal Sum(const RangeDecimal& a, const RangeDecimal& b) {
  RangeDecimal sum;
  sum.exponent = a.exponent;
  if (a.negative == b.negative) {
    sum.negative = a.negative;
    sum.digits = AddMagnitudes(a.digits, b.digits);
  } else if (CompareMagnitudes(a.digits, b.digits) >= 0) {
    sum.negative = a.negative;
    sum.digits = SubtractMagnitudes(a.digits, b.digits);
  } else {
    sum.negative = b.negative;
    sum.digits = SubtractMagnitudes(b.digits, a.digits);
  }
  // Without this, -5 + 5 would be a negative zero, which Compare puts below zero.
  if (sum.IsZero()) sum.negative = false;
  return sum;
}

}  // namespace vazivirire1::cli
