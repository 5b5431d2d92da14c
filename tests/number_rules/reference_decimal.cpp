#include "reference_decimal.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace vazivirire1::testing {

namespace {

enum State {
  Start,
  Signed,
  Whole,
  LonePoint,
  Fraction,
  Exponent,
  ExponentSigned,
  ExponentDigits,
  Reject
};
enum CharClass { Digit, Sign, Point, E, Other };

CharClass Classify(char c) {
  if (c >= '0' && c <= '9') return Digit;
  if (c == '+' || c == '-') return Sign;
  if (c == '.') return Point;
  if (c == 'e' || c == 'E') return E;
  return Other;
}

// Next state by current state and character class.
constexpr State Next[8][5] = {
    /* Start          */ {Whole, Signed, LonePoint, Reject, Reject},
    /* Signed         */ {Whole, Reject, LonePoint, Reject, Reject},
    /* Whole          */ {Whole, Reject, Fraction, Exponent, Reject},
    /* LonePoint      */ {Fraction, Reject, Reject, Reject, Reject},
    /* Fraction       */ {Fraction, Reject, Reject, Exponent, Reject},
    /* Exponent       */ {ExponentDigits, ExponentSigned, Reject, Reject, Reject},
    /* ExponentSigned */ {ExponentDigits, Reject, Reject, Reject, Reject},
    /* ExponentDigits */ {ExponentDigits, Reject, Reject, Reject, Reject},
};

bool Accepts(const std::string& text) {
  State state = Start;
  for (const char c : text) {
    state = Next[state][Classify(c)];
    if (state == Reject) return false;
  }
  return state == Whole || state == Fraction || state == ExponentDigits;
}

// strtold with the "C" locale made current for this thread only.
long double StrtoldInC(const std::string& text) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const locale_t previous = uselocale(c);
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  uselocale(previous);
  if (end != text.c_str() + text.size()) throw std::logic_error("strtold stopped early: " + text);
  return value;
}

// The smallest magnitude that rounds to infinity as a double: halfway between
// the largest double (2^1024 - 2^971) and 2^1024. Exact in the 80-bit format;
// the tie goes to the even neighbour, 2^1024.
const long double DoubleOverflowThreshold = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);

}  // namespace

DecimalVerdict ReferenceDecimal(const std::string& text) {
  DecimalVerdict verdict;
  if (!Accepts(text)) return verdict;
  const long double value = StrtoldInC(text);
  if (std::isinf(value)) {
    verdict.kind = DecimalVerdict::ExtendedOverflow;
    return verdict;
  }
  verdict.kind = DecimalVerdict::Valid;
  verdict.extended = value;
  verdict.doubleOverflow = std::fabs(value) >= DoubleOverflowThreshold;
  if (!verdict.doubleOverflow) verdict.rounded = static_cast<double>(value);
  return verdict;
}

}  // namespace vazivirire1::testing
