/*
 * Produces decimal texts, valid and invalid, and hands them one at a time to a sink. Each public
 * function seeds its own generator with a constant, so changing one family leaves the texts of the
 * others as they were. Within a family, every random draw moves the generator on, so adding,
 * removing or reordering a draw changes all the texts after it. The small helpers build the parts
 * (sign, mantissa, exponent), and the public functions choose the ranges and join them. Three
 * families begin with a fixed list that is sent whatever count is.
 */
#include "decimal_cases.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>

namespace vazivirire1::testing {

namespace {

using Random = std::mt19937_64;

// Both ends are included, and low must not exceed high.
long long Uniform(Random& rng, long long low, long long high) {
  return std::uniform_int_distribution<long long>(low, high)(rng);
}

bool Chance(Random& rng, double p) { return std::bernoulli_distribution(p)(rng); }

std::string RandomDigits(Random& rng, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Uniform(rng, 0, 9));
  return digits;
}

std::string RandomSign(Random& rng) {
  // Of four equally likely values two give no sign, so half the texts are unsigned and a quarter
  // each have "-" or "+".
  switch (Uniform(rng, 0, 3)) {
    case 0:
      return "-";
    case 1:
      return "+";
    default:
      return "";
  }
}

// A fixed-point text of units / 10^decimals, as printf writes it (a "-0.00"
// included).
std::string FixedPoint(long long units, int decimals, bool negative) {
  // units must not be negative. The sign is passed separately because a negative zero could not be
  // expressed in an integer.
  std::string digits = std::to_string(units);
  if (static_cast<int>(digits.size()) <= decimals) {
    // Pads until one digit is left before the point: 5 with 2 decimals becomes "005" and then
    // "0.05".
    digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return (negative ? "-" : "") + digits;
}

std::string Exponent(Random& rng, long long value) {
  std::string text = Chance(rng, 0.5) ? "e" : "E";
  if (value < 0) {
    text += '-';
  } else if (Chance(rng, 0.3)) {
    text += '+';
  }
  // Zeros go between the sign and the value, as in "e+005", to show that a long exponent text need
  // not be a large exponent.
  if (Chance(rng, 0.1)) text += std::string(static_cast<std::size_t>(Uniform(rng, 1, 3)), '0');
  // The minus sign is already in the text, so only the magnitude is added.
  return text + std::to_string(value < 0 ? -value : value);
}

// digits with a point at place (0..size, or -1 for none).
std::string WithPoint(std::string digits, int place) {
  // Place 0 gives ".12" and place size gives "12.", both of which are valid decimals.
  if (place >= 0) digits.insert(static_cast<std::size_t>(place), ".");
  return digits;
}

// A random mantissa of 1..maxDigits digits, the point anywhere or absent.
std::string RandomMantissa(Random& rng, int maxDigits) {
  const int count = static_cast<int>(Uniform(rng, 1, maxDigits));
  std::string digits = RandomDigits(rng, count);
  // A leading zero is replaced four times out of five, so about 2 in 100 mantissas still start
  // with one.
  if (digits[0] == '0' && Chance(rng, 0.8)) digits[0] = static_cast<char>('1' + Uniform(rng, 0, 8));
  return WithPoint(digits, Chance(rng, 0.3) ? -1 : static_cast<int>(Uniform(rng, 0, count)));
}

}  // namespace

void CatalogueFields(long count, const TextSink& sink) {
  Random rng(1);
  for (long i = 0; i < count; ++i) {
    switch (i % 6) {
      case 0:  // right ascension, degrees
        // With 8 decimals the upper bound is 359.99999999, just short of a full circle.
        sink(FixedPoint(Uniform(rng, 0, 35999999999LL), 8, false));
        break;
      case 1:  // declination, degrees
        sink(FixedPoint(Uniform(rng, 0, 9000000000LL), 8, Chance(rng, 0.5)));
        break;
      case 2:  // parallax, milliarcseconds
        sink(FixedPoint(Uniform(rng, 0, 99999), 2, false));
        break;
      case 3:  // proper motions, milliarcseconds per year
      case 4:
        // Nine in ten values stay within 200.00; the rest reach up to 9999.99, so long fields are
        // covered too.
        sink(FixedPoint(Chance(rng, 0.9) ? Uniform(rng, 0, 20000) : Uniform(rng, 0, 999999), 2,
                        Chance(rng, 0.5)));
        break;
      default:  // radial velocity, km/s
        sink(FixedPoint(Uniform(rng, 0, 5000), 1, Chance(rng, 0.5)));
        break;
    }
  }
}

// The count applies to each of the 25 lengths, so the sink gets 25 times as many texts.
void DigitCounts(long countPerLength, const TextSink& sink) {
  Random rng(2);
  for (int length = 1; length <= 25; ++length) {
    for (long i = 0; i < countPerLength; ++i) {
      std::string digits = RandomDigits(rng, length);
      // Leading zeros now and then; otherwise a nonzero first digit.
      if (!Chance(rng, 0.1)) digits[0] = static_cast<char>('1' + Uniform(rng, 0, 8));
      // Runs of trailing zeros, which the exact path must not count as digits.
      if (Chance(rng, 0.1)) {
        const auto zeros = static_cast<std::size_t>(Uniform(rng, 1, length));
        // Overwrites the last digits with as many zeros, so the length stays the same. When zeros
        // equals length the whole number is zero.
        digits.replace(digits.size() - zeros, zeros, zeros, '0');
      }
      // Steps through the places in turn instead of drawing them: for length 3, i = 0 to 4 gives
      // -1, 0, 1, 2, 3. Length 25 has 27 such cases, so countPerLength must be at least 27 to
      // cover them all.
      const int place = static_cast<int>(i % (length + 2)) - 1;  // -1 (none) .. length
      sink(RandomSign(rng) + WithPoint(digits, place));
    }
  }
}

void Exponents(long count, const TextSink& sink) {
  Random rng(3);
  for (long i = 0; i < count; ++i) {
    long long exponent = 0;
    // Eight in ten exponents lie within 50 of zero. The others reach past the range of double
    // (400) or of the 80-bit format (5000).
    switch (Uniform(rng, 0, 9)) {
      case 0:
        exponent = Uniform(rng, -5000, 5000);
        break;
      case 1:
        exponent = Uniform(rng, -400, 400);
        break;
      default:
        exponent = Uniform(rng, -50, 50);
        break;
    }
    // 21 digits are one more than the largest 64-bit integer has, so some mantissas do not fit in
    // 64 bits.
    sink(RandomSign(rng) + RandomMantissa(rng, 21) + Exponent(rng, exponent));
  }
}

void Limits(long count, const TextSink& sink) {
  static const char* const fixed[] = {
      // double: largest, just past it, the rounding threshold, smallest normal
      // and subnormal, half of the smallest subnormal.
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.797693134862315807937e308",
      "1.7976931348623159e308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "1e-400",
      // 80-bit: largest, its rounding threshold, beyond; smallest normal and
      // subnormal, half of it, and far below.
      "1.18973149535723176502e4932",
      "1.18973149535723176505e4932",
      "1.18973149535723176508e4932",
      "1.2e4932",
      "1e4933",
      "-1e4933",
      "3.36210314311209350626e-4932",
      "3.64519953188247460253e-4951",
      "1.82259976594123730126e-4951",
      "1.8225997659412373013e-4951",
      "1e-4952",
      "1e-5000",
      "-1e-5000",
  };
  for (const char* text : fixed) sink(text);
  Random rng(4);
  // Random digits at exponents that straddle each limit.
  const long long centres[] = {308, -308, -324, 4932, -4932, -4951};
  for (long i = 0; i < count; ++i) {
    // Takes the limits in turn, so a count of at least 6 touches each of them.
    const long long centre = centres[i % 6];
    // One nonzero digit stands before the point, so the exponent alone sets the magnitude. With no
    // digits drawn the text is still valid, as in "7.".
    const std::string mantissa = std::to_string(Uniform(rng, 1, 9)) + "." +
                                 RandomDigits(rng, static_cast<int>(Uniform(rng, 0, 22)));
    sink(RandomSign(rng) + mantissa + Exponent(rng, centre + Uniform(rng, -3, 3)));
  }
}

void FallbackCases(long count, const TextSink& sink) {
  static const char* const fixed[] = {
      // Around 2^64 and the end of the exact powers.
      "18446744073709551615",
      "18446744073709551616",
      "18446744073709551615e27",
      "18446744073709551615e-27",
      "1844674407370955161.5",
      "1e27",
      "1e28",
      "1e-27",
      "1e-28",
      "0.000000000000000000000000001",
      "0.0000000000000000000000000001",
      "1000000000000000000000000000",
      "10000000000000000000000000000",
      "9.99999999999999999999e26",
      // Zeros that wait to be multiplied in.
      "1000000000000000000001",
      "10000000000000000000.000000000001",
      "1.0000000000000000000e5",
      // Huge exponents, and zero with them.
      "1e99999999999999999999",
      "1e-99999999999999999999",
      "0e99999999999999999999",
      "-0e-99999999999999999999",
      "1e0000000000000000000000000003",
      "1e999999",
      "1e1000000",
      "1e-1000000",
  };
  for (const char* text : fixed) sink(text);
  Random rng(5);
  for (long i = 0; i < count; ++i) {
    switch (i % 4) {
      case 0: {  // 20..40 significant digits
        const int length = static_cast<int>(Uniform(rng, 20, 40));
        std::string digits = RandomDigits(rng, length);
        // A nonzero first digit makes length the number of significant digits, apart from zeros at
        // the end.
        digits[0] = static_cast<char>('1' + Uniform(rng, 0, 8));
        sink(RandomSign(rng) + WithPoint(digits, static_cast<int>(Uniform(rng, -1, length))));
        break;
      }
      case 1: {  // long texts, past any small buffer
        const int length = static_cast<int>(Uniform(rng, 60, 120));
        sink(RandomSign(rng) +
             WithPoint(RandomDigits(rng, length), static_cast<int>(Uniform(rng, -1, length))));
        break;
      }
      case 2: {  // a few digits, then many zeros before or after them
        const std::string core = std::to_string(Uniform(rng, 1, 999999));
        const auto zeros = static_cast<std::size_t>(Uniform(rng, 10, 40));
        // With core 42 and 10 zeros this gives "420000000000" or "0.000000000042": few significant
        // digits in a long text.
        sink(Chance(rng, 0.5) ? core + std::string(zeros, '0')
                              : "0." + std::string(zeros, '0') + core);
        break;
      }
      default: {  // the exact path's edge: exponents 25..30 either way
        const long long exponent = Uniform(rng, 25, 30) * (Chance(rng, 0.5) ? 1 : -1);
        // INT64_MAX is below 2^64, so the digits always fit in 64 bits and the exponent, with any
        // trailing zeros, decides the path. For 123 the exponents 25 to 27 are inside and 28 to 30
        // outside.
        sink(std::to_string(Uniform(rng, 1, INT64_MAX)) + Exponent(rng, exponent));
        break;
      }
    }
  }
}

void SyntaxCases(long count, const TextSink& sink) {
  static const char* const fixed[] = {
      "",     "+",     "-",        ".",     "+.",    "-.",    "e5",       ".e5", "1e",    "1e+",
      "1e-",  "1.2.3", "1,5",      "1,",    ",1",    "1 5",   " 1",       "1 ",  "\t1",   "inf",
      "-inf", "nan",   "infinity", "0x1p3", "0x10",  "1e5.5", "--1",      "+-1", "1d5",   "1f",
      "1L",   "1e5e5", "1ee5",     "1.e5",  ".5e-3", "5.",    "-.5",      "+5.", "00000", "-0",
      "-0.0", "+0.",   ".0",       "0e0",   "1E+05", "1e-0",  "\xc2\xb9",
  };
  for (const char* text : fixed) sink(text);
  // The length is given so that the NUL is part of the text; as a plain literal this would be just
  // "1".
  sink(std::string("1\0", 2));
  sink(std::string(1, '\0') + "1");
  Random rng(6);
  static constexpr std::string_view edits = "0123456789+-.eE, x\t\n\x7f\x80";
  for (long i = 0; i < count; ++i) {
    std::string text = RandomSign(rng) + RandomMantissa(rng, 12);
    if (Chance(rng, 0.3)) text += Exponent(rng, Uniform(rng, -30, 30));
    // The place may be one past the end. An insertion then appends, while a replacement or removal
    // leaves the text as it was.
    const auto place =
        static_cast<std::size_t>(Uniform(rng, 0, static_cast<long long>(text.size())));
    // Uniform includes its upper end, hence size() - 1.
    const char c = edits[static_cast<std::size_t>(Uniform(rng, 0, edits.size() - 1))];
    switch (Uniform(rng, 0, 2)) {
      case 0:
        text.insert(place, 1, c);
        break;
      case 1:
        if (place < text.size()) text[place] = c;
        break;
      default:
        if (place < text.size()) text.erase(place, 1);
        break;
    }
    // An edit may well leave a valid text, for example one digit replaced by another, so these
    // texts come with no promise either way.
    sink(text);
  }
}

}  // namespace vazivirire1::testing
