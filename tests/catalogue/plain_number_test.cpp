// A plain field read by the masks and divided once, against the general
// decimal reader on the same text: the same 80-bit value for every sign,
// count of digits and place of the point that a field of up to 16 columns
// holds, wherever the text stands in its columns.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "catalogue/fixed_field.h"
#include "catalogue/full_decimal.h"

namespace vazivirire1 {
namespace {

constexpr std::int32_t First = 49;

// The field's text at an offset of its columns, in a line that ends with the
// field; blanks after it stand for the bytes a line may be followed by.
struct FieldLine {
  std::string bytes;
  std::string_view line;
};

FieldLine PutInLine(const std::string& text, std::size_t width, std::size_t offset) {
  FieldLine field;
  field.bytes = std::string(First - 1, 'x') + std::string(offset, ' ') + text +
                std::string(width - offset - text.size(), ' ');
  const std::size_t length = field.bytes.size();
  field.bytes += std::string(32, '7');  // digits past the line's end must not count
  field.line = std::string_view(field.bytes.data(), length);
  return field;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(PlainNumber, GivesTheCorrectlyRoundedValueOfTheText) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 400000; ++i) {
    const std::size_t width = 1 + random() % 16;
    // Digits, a point among them or none, and a sign, within the width.
    const std::size_t room = width - (random() % 3 == 0 && width > 1 ? 1 : 0);
    const bool signed_ = room < width;
    const std::size_t digits = 1 + random() % (room > 1 ? room - 1 : 1);
    std::string text = signed_ ? (random() % 2 == 0 ? "-" : "+") : "";
    for (std::size_t d = 0; d < digits; ++d) {
      // Zeros often, so that zero, leading and trailing zeros come up.
      text += static_cast<char>(random() % 3 == 0 ? '0' : '0' + random() % 10);
    }
    if (text.size() < width && random() % 4 != 0) {
      const std::size_t sign = signed_ ? 1 : 0;
      text.insert(sign + random() % (digits + 1), ".");
    }
    const std::size_t offset = random() % (width - text.size() + 1);
    const FieldLine field = PutInLine(text, width, offset);
    SCOPED_TRACE("field \"" + text + "\" at offset " + std::to_string(offset));

    const std::optional<long double> read = ReadDecimalFull(text);
    ASSERT_TRUE(read);
    const long double want = *read;
    PlainNumber number;
    const auto last = static_cast<std::int32_t>(First + width - 1);
    ASSERT_TRUE(ReadPlainNumber(field.line, First, last, false, number));
    ASSERT_TRUE(SameBits(PlainValue(number), want));
  }
}

// Texts the masks must leave to the general readers, and blank fields, which
// read as +0 only where a blank counts as zero.
struct NotPlainRow {
  const char* name;
  const char* text;
  bool blank;
  friend void PrintTo(const NotPlainRow& row, std::ostream* out) { *out << row.name; }
};

class NotPlain : public ::testing::TestWithParam<NotPlainRow> {};

TEST_P(NotPlain, IsLeftToTheGeneralReaders) {
  const NotPlainRow& row = GetParam();
  const FieldLine field = PutInLine(row.text, 12, 0);
  PlainNumber number;
  EXPECT_FALSE(ReadPlainNumber(field.line, First, First + 11, false, number));
  EXPECT_EQ(ReadPlainNumber(field.line, First, First + 11, true, number), row.blank);
  if (row.blank) {
    EXPECT_TRUE(SameBits(PlainValue(number), 0.0L));
  }
}

const NotPlainRow NotPlainRows[] = {
    {"empty", "", true},         {"blanks", "    ", true},       {"tab", "\t", true},
    {"exponent", "1e5", false},  {"two_points", "1.2.3", false}, {"point_only", ".", false},
    {"sign_only", "-", false},   {"comma", "1,5", false},        {"inner_blank", "1 2", false},
    {"two_signs", "--1", false}, {"letters", "abc", false},      {"sign_after", "5-", false},
};

INSTANTIATE_TEST_SUITE_P(Texts, NotPlain, ::testing::ValuesIn(NotPlainRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A line that ends before a field, or inside it: only its own bytes count.
TEST(PlainNumber, LineEndingBeforeOrInsideTheFieldReadsOnlyItsBytes) {
  std::string bytes = std::string(First - 1, 'x') + "  12.5" + std::string(64, '9');
  PlainNumber number;
  // Ends before the field: blank.
  EXPECT_FALSE(
      ReadPlainNumber(std::string_view(bytes.data(), 30), First, First + 7, false, number));
  ASSERT_TRUE(ReadPlainNumber(std::string_view(bytes.data(), 30), First, First + 7, true, number));
  EXPECT_TRUE(SameBits(PlainValue(number), 0.0L));
  // Ends inside it: "  12." reads as 12.
  ASSERT_TRUE(
      ReadPlainNumber(std::string_view(bytes.data(), First + 4), First, First + 7, false, number));
  EXPECT_TRUE(SameBits(PlainValue(number), 12.0L));
}

// PlainDouble is PlainValue rounded to double, whichever way it divides:
// every magnitude below 10^6 with 0 to 3 digits after the point and both
// signs, then random magnitudes of up to 16 digits with any number of them.
TEST(PlainNumber, DoubleIsTheValueRoundedToDouble) {
  auto expectSame = [](PlainNumber number) {
    const double got = PlainDouble(number);
    const auto want = static_cast<double>(PlainValue(number));
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << number.magnitude << " power index " << number.power;
  };
  for (unsigned power = 0; power <= 3; ++power) {
    for (std::int64_t magnitude = 0; magnitude < 1000000; ++magnitude) {
      expectSame({magnitude, power});
      expectSame({magnitude, power + 16});
    }
  }
  std::mt19937_64 random(12);
  for (int i = 0; i < 2000000; ++i) {
    std::int64_t limit = 10;
    for (int digits = static_cast<int>(random() % 16); digits > 0; --digits) limit *= 10;
    const auto magnitude = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(limit));
    expectSame({magnitude, static_cast<unsigned>(random() % 32)});
  }
}

// Why the double division stops at 3 digits after the point: with 8, some
// plain numbers round to a midpoint of two doubles in the 80-bit format, and
// then to a different double than one division to double gives.
TEST(PlainNumber, EightDigitsAfterThePointCanRoundTwiceDifferently) {
  std::mt19937_64 random(13);
  int found = 0;
  for (int i = 0; i < 1000000 && found < 3; ++i) {
    const PlainNumber number{static_cast<std::int64_t>(random() % 100000000000), 8};
    const auto twice = static_cast<double>(PlainValue(number));
    const double once = static_cast<double>(number.magnitude) / 1e8;
    if (twice == once) continue;
    ++found;
    EXPECT_EQ(PlainDouble(number), twice) << number.magnitude;
  }
  EXPECT_EQ(found, 3);
}

}  // namespace
}  // namespace vazivirire1
