/*
 * Produces a repeatable stream of number-like texts from one seeded engine. The constructor fills
 * edges_ with texts of boundary values; Next then joins optional control bytes and signs, one of
 * four kinds of body, an occasional mutation and more control bytes. The random choices all go
 * through Below, which advances the shared engine, so adding, dropping or reordering a draw
 * changes the texts that follow for the same seed. A failure is reproduced by its seed and its
 * position in the stream.
 */
#include "number_text_generator.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace vazivirire1::testing {

namespace {

constexpr const char* DecimalDigits = "0123456789";
constexpr const char* HexDigits = "0123456789abcdefABCDEF";

// Texts of the integers at the ends of the signed 32-bit range and just past
// them, in every base.
void AddIntegerEdges(std::vector<std::string>& edges) {
  // Negative values are absent because Next puts the sign in front: 2147483648 is the lowest
  // 32-bit value after a minus and out of range without one.
  const long long values[] = {0,
                              1,
                              9999,
                              10000,
                              10001,
                              99999,
                              2147483647LL,
                              2147483648LL,
                              2147483649LL,
                              4294967295LL,
                              4294967296LL,
                              9223372036854775807LL};
  for (const long long v : values) {
    char text[80];
    std::snprintf(text, sizeof text, "%lld", v);
    edges.push_back(text);
    std::snprintf(text, sizeof text, "%llX", v);
    for (const char* prefix : {"$", "x", "X", "0x", "0X"})
      edges.push_back(prefix + std::string(text));
    std::snprintf(text, sizeof text, "%llo", v);
    edges.push_back("&" + std::string(text));
    std::string binary;
    // Takes the lowest bit first and inserts at the front, so 10000 becomes 10011100010000. Zero
    // never enters the loop, hence the "0" put in for an empty string below.
    for (unsigned long long b = static_cast<unsigned long long>(v); b != 0; b >>= 1) {
      binary.insert(binary.begin(), static_cast<char>('0' + (b & 1)));
    }
    edges.push_back("%" + (binary.empty() ? std::string("0") : binary));
  }
  // 2^64 in decimal and in hexadecimal, which a 64-bit accumulator that wraps would read as 0. The
  // third text is just 12 behind many zeros, so length alone must not count as overflow.
  edges.push_back("18446744073709551616");
  edges.push_back("$10000000000000000");
  edges.push_back("00000000000000000000000000000000012");
}

// Decimal texts of values at the edges of the double and 80-bit ranges,
// printed to several precisions, so that some lie just on either side.
void AddDecimalEdges(std::vector<std::string>& edges) {
  // Several anchors are rounding ties. 2^1024 - 2^970 lies halfway between the largest double and
  // 2^1024, 2^-1075 is half the smallest double, and 9007199254740993 is 2^53 + 1, halfway between
  // two doubles. 3 * 2^-1076 is three quarters of the smallest double and so rounds up to it.
  const long double anchors[] = {LDBL_MAX,
                                 std::nextafter(LDBL_MAX, 0.0L),
                                 LDBL_MIN,
                                 LDBL_TRUE_MIN,
                                 2 * LDBL_TRUE_MIN,
                                 static_cast<long double>(DBL_MAX),
                                 std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970),
                                 std::ldexp(1.0L, 1024),
                                 static_cast<long double>(DBL_MIN),
                                 static_cast<long double>(DBL_TRUE_MIN),
                                 std::ldexp(1.0L, -1075),
                                 std::ldexp(3.0L, -1076),
                                 std::ldexp(1.0L, 63),
                                 std::ldexp(1.0L, 64),
                                 1.23456e99L,
                                 1991.5L,
                                 2000.0L,
                                 0.1L,
                                 1e400L,
                                 1e-400L,
                                 9007199254740993.0L};
  for (const long double a : anchors) {
    for (const int digits : {3, 15, 17, 19, 20, 21, 22, 25, 30, 40}) {
      char text[128];
      std::snprintf(text, sizeof text, "%.*Le", digits, a);
      edges.push_back(text);
    }
  }
  // The exact double overflow threshold and its neighbours in full.
  char exact[512];
  // The threshold is a whole number, exact in the 80-bit format, so "%.0Lf" prints all its 309
  // digits.
  std::snprintf(exact, sizeof exact, "%.0Lf", std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970));
  const std::string threshold = exact;
  edges.push_back(threshold);
  std::string below = threshold;
  // The threshold ends in 2, so lowering the last digit needs no borrow. Steps of the 80-bit
  // format are 2^960 here, so this text and the one just above the threshold both round to the
  // threshold itself and then overflow as doubles.
  below.back() = static_cast<char>(below.back() - 1);
  edges.push_back(below);
  edges.push_back(threshold + ".0000000000000000000000001");
  edges.push_back("1e4932");
  // The largest 80-bit value is about 1.189731495357231765021e4932, and overflow starts half a
  // step higher, near 1.1897314953572317650535e4932. The texts ending in 502 and 505 therefore
  // stay finite and the one ending in 508 overflows.
  edges.push_back("1.18973149535723176502e4932");
  edges.push_back("1.18973149535723176505e4932");
  edges.push_back("1.18973149535723176508e4932");
  // Already less than half the smallest 80-bit value, about 3.6e-4951, so it rounds to zero. The
  // reference counts such an underflow as valid.
  edges.push_back("1e-4951");
  edges.push_back("1e-4952");
  edges.push_back("1e-5000");
  edges.push_back("1e400");
  edges.push_back("1e5000");
  // A zero significand stays zero whatever the exponent, even one too large for a 64-bit integer.
  edges.push_back("0e99999999999999999999");
  edges.push_back("1e-99999999999999999999");
  edges.push_back("1e99999999999999999999");
  edges.push_back("0.000000000000000000000000000000000000000000000000001e4982");
}

}  // namespace

NumberTextGenerator::NumberTextGenerator(std::uint64_t seed) : random_(seed) {
  AddIntegerEdges(edges_);
  AddDecimalEdges(edges_);
}

// n must not be 0, so callers that index a string check for an empty one first. For the small n
// used here the bias of the remainder is negligible against 64 random bits.
std::size_t NumberTextGenerator::Below(std::size_t n) {
  return static_cast<std::size_t>(random_() % n);
}

bool NumberTextGenerator::Chance(int percent) {
  return Below(100) < static_cast<std::size_t>(percent);
}

std::string NumberTextGenerator::Controls() {
  std::string bytes(Below(4), ' ');
  for (char& c : bytes) c = static_cast<char>(Below(33));
  return bytes;
}

// The length is drawn from 0 to maxLength, so a run may be empty. That is how bodies such as "$",
// "5." and "1e" arise.
std::string NumberTextGenerator::Digits(const char* alphabet, std::size_t maxLength) {
  const std::string letters = alphabet;
  std::string digits(Below(maxLength + 1), '0');
  for (char& c : digits) c = letters[Below(letters.size())];
  return digits;
}

std::string NumberTextGenerator::IntegerBody() {
  // The empty prefix stands three times among twelve, so a quarter of the bodies are plain
  // decimal. "0b" and "$$" belong to no base and give texts that the reference refuses.
  static const char* const prefixes[] = {"",   "",   "",  "$", "x",  "X",
                                         "0x", "0X", "%", "&", "0b", "$$"};
  const std::string prefix = prefixes[Below(std::size(prefixes))];
  const char* alphabet = DecimalDigits;
  if (prefix == "%") alphabet = "01";
  if (prefix == "&") alphabet = "01234567";
  if (prefix == "$" || prefix == "x" || prefix == "X" || prefix == "0x" || prefix == "0X") {
    alphabet = HexDigits;
  }
  // Now and then a digit one past the base's alphabet, or a long run of zeros.
  if (Chance(10)) alphabet = Chance(50) ? "0123456789abcdefgG" : "0123456789";
  std::string body = prefix;
  if (Chance(10)) body += std::string(Below(40), '0');
  // Six digits fit 32 bits in every base, as ffffff is only 16777215; up to 24 digits often go
  // past the range.
  body += Digits(alphabet, Chance(80) ? 6 : 24);
  return body;
}

std::string NumberTextGenerator::DecimalBody() {
  static const char* const exponents[] = {
      "0",    "1",    "307",  "308",  "309",  "324",  "325",         "4931",       "4932",
      "4933", "4950", "4951", "4952", "4966", "5000", "99999999999", "00000000308"};
  // Both this run and the one after the point may be empty, so a lone point or a bare exponent
  // comes up too.
  std::string body = Digits(DecimalDigits, Chance(70) ? 5 : 30);
  if (Chance(60)) body += '.' + Digits(DecimalDigits, Chance(70) ? 5 : 30);
  if (Chance(40)) {
    body += Chance(50) ? 'e' : 'E';
    if (Chance(50)) body += Chance(50) ? '+' : '-';
    body +=
        Chance(50) ? std::string(exponents[Below(std::size(exponents))]) : Digits(DecimalDigits, 4);
  }
  return body;
}

std::string NumberTextGenerator::EdgeBody() {
  std::string body = edges_[Below(edges_.size())];
  // Change a few digits near the end of the significand, to land on either
  // side of a rounding boundary.
  const std::size_t e = body.find_first_of("eE");
  const std::size_t end = e == std::string::npos ? body.size() : e;
  if (end > 3 && Chance(50)) {
    for (std::size_t k = Below(4) + 1; k > 0; --k) {
      // Picks one of the last six characters before the exponent and never the first character:
      // with end at 10, at lies between 4 and 9. Points and letters found there are left alone.
      const std::size_t at = end - 1 - Below(std::min<std::size_t>(6, end - 1));
      if (body[at] >= '0' && body[at] <= '9') body[at] = static_cast<char>('0' + Below(10));
    }
  }
  return body;
}

std::string NumberTextGenerator::NoiseBody() {
  // The zero byte is added as a char, because inside the literal it would end the string.
  static const std::string alphabet =
      std::string("0123456789abcdefgxXeE+-.,$%& \t;ni") + '\0' + "\x7f\x80\xff";
  std::string body(Below(9), ' ');
  for (char& c : body) c = alphabet[Below(alphabet.size())];
  return body;
}

void NumberTextGenerator::Mutate(std::string& text) {
  // May equal the size, which insert accepts as appending; the erase below then does nothing.
  const std::size_t at = Below(text.size() + 1);
  switch (Below(5)) {
    case 0:
      text.insert(at, 1, ',');
      break;
    case 1:
      text.insert(at, 1, static_cast<char>(Below(33)));  // a control byte inside
      break;
    case 2:
      if (!text.empty()) text[Below(text.size())] = static_cast<char>(Below(256));
      break;
    case 3:
      text.insert(at, 1, '.');
      break;
    default:
      if (at < text.size()) text.erase(at, 1);
      break;
  }
}

std::string NumberTextGenerator::Next() {
  std::string text;
  if (Chance(20)) text += Controls();
  if (Chance(35)) text += Chance(50) ? '-' : '+';
  if (Chance(2)) text += Chance(50) ? '-' : '+';  // a second sign
  switch (Below(10)) {
    case 0:
    case 1:
    case 2:
      text += IntegerBody();
      break;
    case 3:
    case 4:
    case 5:
      text += DecimalBody();
      break;
    case 6:
    case 7:
      text += EdgeBody();
      break;
    default:
      text += NoiseBody();
      break;
  }
  // Runs before the trailing control bytes are added, so a mutation can hit the leading ones but
  // not those.
  if (Chance(12)) Mutate(text);
  if (Chance(20)) text += Controls();
  return text;
}

}  // namespace vazivirire1::testing
