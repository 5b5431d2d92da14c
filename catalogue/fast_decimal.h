#pragma once
// A fast exact reader of decimal number text into the 80-bit format.

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace vazivirire1 {

namespace fast_decimal_detail {

// 10^27 = 2^27 * 5^27 with 5^27 < 2^64: the largest power of ten that is exact
// in a 64-bit significand.
inline constexpr int MaxExactPower = 27;

constexpr std::array<long double, MaxExactPower + 1> MakePowersOfTen() {
  std::array<long double, MaxExactPower + 1> powers{};
  long double power = 1.0L;
  for (long double& p : powers) {
    p = power;
    power *= 10.0L;  // exact up to 10^27
  }
  return powers;
}
inline constexpr std::array<long double, MaxExactPower + 1> PowersOfTen = MakePowersOfTen();

// Clinger's fast path (W. D. Clinger, "How to read floating point numbers
// accurately", PLDI 1990): mantissa * 10^power by one correctly rounded
// multiplication or division, which is the correctly rounded value because
// both operands are exact in the 80-bit format. Its precondition: every
// 64-bit mantissa is exact in the 64-bit significand, and so is 10^|power|
// for |power| <= MaxExactPower (both checked at compile time here); each
// caller checks |power| <= MaxExactPower right before it. Kept by the
// process: rounding to nearest, x87 precision control at 64 bits.
static_assert(std::numeric_limits<long double>::digits == 64, "the 80-bit format is needed");
constexpr unsigned __int128 PowerOfFive(int n) {
  unsigned __int128 power = 1;
  for (int i = 0; i < n; ++i) power *= 5;
  return power;
}
static_assert(PowerOfFive(MaxExactPower) < (static_cast<unsigned __int128>(1) << 64),
              "10^MaxExactPower = 2^MaxExactPower * 5^MaxExactPower is exact in 64 bits");
inline long double ClingerFastPath(std::uint64_t mantissa, std::int64_t power, bool negative) {
  long double magnitude = static_cast<long double>(mantissa);
  if (power >= 0) {
    magnitude *= PowersOfTen[static_cast<std::size_t>(power)];
  } else {
    magnitude /= PowersOfTen[static_cast<std::size_t>(-power)];
  }
  return negative ? -magnitude : magnitude;
}

// Eight digits at once, as fast_float and simdjson read them: whether the 8
// bytes at p are all ASCII digits, and their value.
inline std::uint64_t EightBytes(const char* p) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, p, sizeof bytes);
  return bytes;  // little-endian: the first digit in the lowest byte
}
inline bool AreEightDigits(std::uint64_t bytes) {
  return (((bytes + 0x4646464646464646) | (bytes - 0x3030303030303030)) & 0x8080808080808080) == 0;
}
inline std::uint64_t EightDigitsValue(std::uint64_t bytes) {
  bytes -= 0x3030303030303030;
  bytes = bytes * 10 + (bytes >> 8);  // pairs of digits
  return (((bytes & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
          (((bytes >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
         32;
}

// Adds the digits from p on to mantissa; returns where they end.
inline const char* TakeDigits(const char* p, const char* end, std::uint64_t& mantissa) {
  while (end - p >= 8 && AreEightDigits(EightBytes(p))) {
    mantissa = mantissa * 100000000 + EightDigitsValue(EightBytes(p));
    p += 8;
  }
  for (; p != end && *p >= '0' && *p <= '9'; ++p) {
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  return p;
}

// An exponent beyond this is not accumulated further; such a text always goes
// to the full conversion.
inline constexpr std::int64_t ExponentCap = 1'000'000;

// A text of the decimal rule taken apart: an optional sign, digits with at
// most one point, an optional exponent.
struct DecimalParts {
  bool negative = false;
  // The digits' value; exact while at most 19 of them count (10^19 < 2^64),
  // wrapped beyond, where the digits between digitsStart and digitsEnd (the
  // point among them) are read again.
  std::uint64_t mantissa = 0;
  std::int64_t digitCount = 0;  // before and after the point
  std::int64_t power = 0;       // the exponent less the digits after the point
  std::int64_t exponentDigits = 0;
  bool exponentCapped = false;  // the exponent reached ExponentCap
  const char* digitsStart = nullptr;
  const char* digitsEnd = nullptr;
};

// Takes text apart by the decimal rule; false when it does not follow it.
inline bool SplitDecimal(std::string_view text, DecimalParts& parts) {
  const char* p = text.data();
  const char* const end = p + text.size();
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

  if (p != end && (*p == '+' || *p == '-')) {
    parts.negative = *p == '-';
    ++p;
  }

  parts.digitsStart = p;
  p = TakeDigits(p, end, parts.mantissa);
  parts.digitCount = p - parts.digitsStart;
  if (p != end && *p == '.') {
    const char* const fractionStart = ++p;
    p = TakeDigits(p, end, parts.mantissa);
    parts.power = -(p - fractionStart);
    parts.digitCount -= parts.power;
  }
  if (parts.digitCount == 0) return false;
  parts.digitsEnd = p;

  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) {
      negativeExponent = *p == '-';
      ++p;
    }
    if (p == end || !isDigit(*p)) return false;
    const char* const exponentStart = p;
    std::int64_t exponent = 0;
    for (; p != end && isDigit(*p); ++p) {
      if (exponent < ExponentCap) exponent = exponent * 10 + (*p - '0');
    }
    parts.exponentDigits = p - exponentStart;
    parts.exponentCapped = exponent >= ExponentCap;
    parts.power += negativeExponent ? -exponent : exponent;
  }
  return p == end;
}

// ReadDecimal for every text the quick path leaves: more than 19 digits,
// long exponents, powers beyond 10^+-27.
std::optional<long double> ReadDecimalCarefully(std::string_view text);

}  // namespace fast_decimal_detail

// Decimal rule: optional sign, digits with at most one ".", at least one
// digit, optional exponent ("e"/"E", optional sign, digits); "." whatever the
// locale; a "," anywhere does not convert. The value of text by that rule,
// rounded once to the 80-bit format; nothing when the text does not convert.
// A number beyond the 80-bit range throws the floating overflow failure.
//
// 1. Clinger's fast path: when the significant digits fit in 64 bits and the
//    power of ten lies in 10^-27..10^27, both operands are exact in the 80-bit
//    format (5^27 < 2^64), so one correctly rounded multiplication or division
//    gives the correctly rounded value of the text.
// 2. Any other text that follows the rule goes to the full conversion
//    (strtold_l in the "C" locale), which throws the floating overflow failure
//    past the 80-bit range. The exact path never leaves the range.
// 3. Relies on what the process keeps throughout: rounding to nearest and the
//    x87 precision control at its default of a 64-bit significand.
inline std::optional<long double> ReadDecimal(std::string_view text) {
  using namespace fast_decimal_detail;
  DecimalParts parts;
  if (!SplitDecimal(text, parts)) return std::nullopt;
  if (parts.exponentDigits > 4 || parts.digitCount > 19) return ReadDecimalCarefully(text);

  // Zero is zero whatever the exponent, with its sign.
  if (parts.mantissa == 0) return parts.negative ? -0.0L : 0.0L;
  if (parts.power < -MaxExactPower || parts.power > MaxExactPower) {
    return ReadDecimalCarefully(text);
  }
  return ClingerFastPath(parts.mantissa, parts.power, parts.negative);
}

}  // namespace vazivirire1
