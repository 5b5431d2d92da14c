#pragma once
// The number fields of a catalogue line, cut from the line by column and read
// in 16-byte blocks: masks of blanks, digits and points in place of loops
// over the bytes, so that the usual field ("  -12.345") takes no branch that
// depends on its length. Any other text goes to the general readers, on the
// same trimmed text, so the values are those of ReadDecimal and
// ReadInteger.

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "catalogue/fast_decimal.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"

namespace vazivirire1 {

namespace fixed_field_detail {

// Lanes i >= 16 - k set, for k = 0..16: the 16 bytes from Top + k.
alignas(32) inline constexpr unsigned char TopLanes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline __m128i Top(unsigned k) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(TopLanes + k));
}
inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline unsigned Mask(__m128i lanes) { return static_cast<unsigned>(_mm_movemask_epi8(lanes)); }

// A field's text as the masks found it. Positions count from the field's
// first column; [begin, end) is the text trimmed of bytes 0 to 32.
struct Scan {
  unsigned begin = 0;
  unsigned end = 0;    // 0: the field is empty or blank
  bool plain = false;  // optional sign, digits, at most one point, a digit
  bool negative = false;
  unsigned numberBegin = 0;  // after the sign
  bool point = false;
  unsigned pointAt = 0;  // where the point stands, when there is one
};

// Sixteen blanks with readable bytes either side: the block of a field that
// lies past the end of its line.
alignas(64) inline constexpr char Blanks[64] = {
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Where field [first, last] (columns from 1) of line starts: in the line, or
// in Blanks when the line ends before it, so that its block may always be
// loaded.
[[gnu::always_inline]] inline const char* FieldStart(std::string_view line, std::int32_t first) {
  const std::size_t start = static_cast<std::size_t>(first) - 1;
  const char* const inLine = line.data() + start;
  const char* const past = Blanks + 24;
  return line.size() > start ? inLine : past;
}

// Reads the field of width bytes (at most 16) at field, of which the line
// holds length bytes (0 to width). Requires 16 readable bytes from field on.
[[gnu::always_inline]] inline Scan ScanField(const char* field, std::size_t width,
                                             std::size_t length) {
  Scan scan;
  length = length < width ? length : width;
  const unsigned inField = (1u << length) - 1;

  const __m128i bytes = Load(field);
  const unsigned blank =
      Mask(_mm_cmpeq_epi8(_mm_subs_epu8(bytes, _mm_set1_epi8(32)), _mm_setzero_si128()));
  const unsigned shown = ~blank & inField;
  // A blank field gives end 0; begin is then 0 as well.
  scan.begin = shown == 0 ? 0u : static_cast<unsigned>(__builtin_ctz(shown));
  scan.end = 32u - static_cast<unsigned>(__builtin_clz(shown | 1u)) - (shown == 0 ? 1u : 0u);

  const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const unsigned digits = Mask(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(9)), offset));
  const unsigned points = Mask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
  // The sign from masks, not from the byte at begin: one shift after begin
  // is known in place of a load.
  const unsigned minus = Mask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')));
  const unsigned plus = Mask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')));
  const unsigned sign = ((minus | plus) >> scan.begin) & 1u & (shown != 0 ? 1u : 0u);
  scan.negative = (((minus >> scan.begin) & sign) != 0);
  scan.numberBegin = scan.begin + sign;
  const unsigned number = ((1u << scan.end) - 1) & ~((1u << scan.numberBegin) - 1);
  const unsigned point = points & number;
  scan.plain =
      ((digits | point) & number) == number && (point & (point - 1)) == 0 && (digits & number) != 0;
  scan.point = point != 0;
  scan.pointAt = scan.point ? static_cast<unsigned>(__builtin_ctz(point)) : scan.end;
  return scan;
}

// ScanField of field [first, last] of line (last - first < 16). Requires 16
// readable bytes after the line's end.
[[gnu::always_inline]] inline Scan ScanField(std::string_view line, std::int32_t first,
                                             std::int32_t last, const char*& field) {
  const std::size_t start = static_cast<std::size_t>(first) - 1;
  const std::size_t width = static_cast<std::size_t>(last) - static_cast<std::size_t>(first) + 1;
  field = FieldStart(line, first);
  return ScanField(field, width, line.size() > start ? line.size() - start : 0);
}

// The digits of a plain field as one integer, and how many stand after the
// point. The digits are put together right-aligned in one block: the
// fraction from the load that ends with the text, the whole part from the
// load one byte earlier, so that the point drops out; '0' fills the rest.
// A field of at most 8 columns has at most 8 digits, all in the last 8 lanes.
[[gnu::always_inline]] inline std::uint64_t PlainDigits(const char* field, const Scan& scan,
                                                        unsigned width, unsigned& fraction) {
  fraction = scan.point ? scan.end - scan.pointAt - 1 : 0;
  const unsigned whole = scan.pointAt - scan.numberBegin;
  const __m128i tail = Load(field + scan.end - 16);
  const __m128i head = Load(field + scan.end - 16 - (scan.point ? 1 : 0));
  const __m128i fractionLanes = Top(fraction);
  const __m128i numberLanes = Top(fraction + whole);
  const __m128i digits =
      _mm_or_si128(_mm_or_si128(_mm_and_si128(tail, fractionLanes),
                                _mm_andnot_si128(fractionLanes, _mm_and_si128(head, numberLanes))),
                   _mm_andnot_si128(numberLanes, _mm_set1_epi8('0')));
  using fast_decimal_detail::EightDigitsValue;
  const auto low =
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(digits, digits)));
  if (width <= 8) return EightDigitsValue(low);
  const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(digits));
  return EightDigitsValue(high) * 100000000 + EightDigitsValue(low);
}

// 10^0..10^15, exact as doubles (below 2^53) and so in the 80-bit format,
// then the same negated: the magnitude divided by the signed power is the
// signed quotient, rounded alike since rounding to nearest is symmetric, and
// -0 for a negative zero, without a branch on the sign.
constexpr std::array<double, 32> MakeSignedPowersOfTen() {
  std::array<double, 32> powers{};
  double power = 1.0;
  for (std::size_t k = 0; k < 16; ++k) {
    powers[k] = power;
    powers[k + 16] = -power;
    power *= 10.0;  // exact up to 10^22
  }
  return powers;
}
inline constexpr std::array<double, 32> SignedPowersOfTen = MakeSignedPowersOfTen();

}  // namespace fixed_field_detail

// A plain field as integers, ready for Clinger's fast path: at most 16
// digits, at most 15 after the point, so both operands are exact in the
// 80-bit format and one correctly rounded division gives the value.
struct PlainNumber {
  std::int64_t magnitude = 0;  // the digits, below 10^16
  unsigned power = 0;  // index in SignedPowersOfTen: the digits after the point, +16 if negative
};

// Reads field [first, last] of line (last - first < 16, first > 16; 16
// readable bytes after the line's end) into number when its trimmed text is
// plain (an optional sign, digits, at most one point), or blank and
// blankIsZero (number is then +0); false for any other text, which only
// RealField reads. The same steps for every text that the line holds.
[[gnu::always_inline]] inline bool ReadPlainNumber(std::string_view line, std::int32_t first,
                                                   std::int32_t last, bool blankIsZero,
                                                   PlainNumber& number) {
  using namespace fixed_field_detail;
  // Lines often end before their last fields: nothing to scan.
  if (line.size() < static_cast<std::size_t>(first)) {
    number = PlainNumber{};
    return blankIsZero;
  }
  const char* field = nullptr;
  const Scan scan = ScanField(line, first, last, field);
  unsigned fraction = 0;
  const std::uint64_t digits =
      PlainDigits(field, scan, static_cast<unsigned>(last - first + 1), fraction);
  number.magnitude = scan.plain ? static_cast<std::int64_t>(digits) : 0;
  number.power = scan.plain ? fraction + (scan.negative ? 16u : 0u) : 0u;
  return scan.plain || (blankIsZero && scan.end == 0);
}

// The value of a plain number rounded once to the 80-bit format, as
// ReadDecimal gives it for the same text.
[[gnu::always_inline]] inline long double PlainValue(const PlainNumber& number) {
  return static_cast<long double>(number.magnitude) /
         static_cast<long double>(fixed_field_detail::SignedPowersOfTen[number.power]);
}

// PlainValue rounded to double. With at most 3 digits after the point (and
// a magnitude below 2^53) that is the double division of the same operands:
// x = m / 10^k is either a midpoint of two neighbouring doubles or farther
// from one than 1/10^k of half their distance (m 2^(1-e) - 10^k (2Q + 1) is
// an integer, 2^e the doubles' spacing), which for k <= 3 is more than half
// the 80-bit format's spacing (2^-11 of theirs); so rounding to 80 bits
// never makes a midpoint, and rounding twice is rounding once.
[[gnu::always_inline]] inline double PlainDouble(const PlainNumber& number) {
  if ((number.power & 15u) <= 3 && number.magnitude < (std::int64_t{1} << 53)) {
    return static_cast<double>(number.magnitude) /
           fixed_field_detail::SignedPowersOfTen[number.power];
  }
  return static_cast<double>(PlainValue(number));
}

// The trimmed text of field [first, last] of line (last - first < 16,
// first > 16; 16 readable bytes after the line's end) read by ReadDecimal
// and rounded to double at once (RoundToDouble); nothing when it does not
// convert.
[[gnu::always_inline]] inline std::optional<double> RealField(std::string_view line,
                                                              std::int32_t first,
                                                              std::int32_t last) {
  PlainNumber number;
  if (ReadPlainNumber(line, first, last, false, number)) {
    // Far from the double's range.
    return static_cast<double>(PlainValue(number));
  }
  using namespace fixed_field_detail;
  const char* field = nullptr;
  const Scan scan = ScanField(line, first, last, field);
  if (scan.end == 0) return std::nullopt;
  const std::optional<long double> value = ReadDecimal({field + scan.begin, scan.end - scan.begin});
  if (!value) return std::nullopt;
  return RoundToDouble(*value);
}

// The integer of the trimmed text of field [first, last], as ReadInteger
// reads it; nothing when it does not convert. The same bounds as RealField.
[[gnu::always_inline]] inline std::optional<std::int32_t> IntegerField(std::string_view line,
                                                                       std::int32_t first,
                                                                       std::int32_t last) {
  using namespace fixed_field_detail;
  const char* field = nullptr;
  const Scan scan = ScanField(line, first, last, field);
  if (scan.end == 0) return std::nullopt;
  if (scan.plain && !scan.point && scan.end - scan.numberBegin <= 9) {
    unsigned fraction = 0;
    const auto magnitude = static_cast<std::int32_t>(
        PlainDigits(field, scan, static_cast<unsigned>(last - first + 1), fraction));
    return scan.negative ? -magnitude : magnitude;
  }
  return ReadInteger({field + scan.begin, scan.end - scan.begin});
}

}  // namespace vazivirire1
