#include "catalogue/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "catalogue/float_overflow.h"
#include "support/locale_scope.h"

namespace vazivirire1 {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct IntegerCase {
  const char* text;
  bool ok;
  std::int32_t value;
};

TEST(ReadInteger, FollowsTheIntegerRule) {
  const IntegerCase cases[] = {
      // Decimal, with signs and leading zeros.
      {"12", true, 12},
      {"+12", true, 12},
      {"-12", true, -12},
      {"0012", true, 12},
      {"0", true, 0},
      {"-0", true, 0},
      // Every base prefix, in either case of digit.
      {"$1F", true, 31},
      {"$ff", true, 255},
      {"x1F", true, 31},
      {"X1f", true, 31},
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"0x0", true, 0},
      {"%101", true, 5},
      {"&17", true, 15},
      {"-$10", true, -16},
      {"+0x10", true, 16},
      {"-%11", true, -3},
      {"-&10", true, -8},
      {"$0000000000FF", true, 255},
      // The signed 32-bit range.
      {"2147483647", true, 2147483647},
      {"999999999", true, 999999999},
      {"000000012", true, 12},
      {"0000000012", true, 12},
      {"1234567890", true, 1234567890},
      {"12/", false, 0},
      {"12:", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"$7FFFFFFF", true, 2147483647},
      {"-$80000000", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$80000000", false, 0},
      {"$FFFFFFFF", false, 0},
      {"99999999999999999999999", false, 0},
      // A prefix or sign without digits.
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"x", false, 0},
      {"0x", false, 0},
      {"%", false, 0},
      {"&", false, 0},
      {"-$", false, 0},
      // Digits outside the base, and anything that follows the number.
      {"%2", false, 0},
      {"&8", false, 0},
      {"$G", false, 0},
      {"1F", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {" 12", false, 0},
      {"12 ", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"12,0", false, 0},
      // Signs and prefixes in the wrong place.
      {"--1", false, 0},
      {"+-1", false, 0},
      {"$-1", false, 0},
      {"0x-1", false, 0},
      {"00x1", false, 0},
      {"0b1", false, 0},
      {"$$1", false, 0},
  };
  for (const IntegerCase& c : cases) {
    const std::optional<std::int32_t> want = c.ok ? std::optional(c.value) : std::nullopt;
    EXPECT_EQ(ReadInteger(c.text), want) << '"' << c.text << '"';
  }
}

struct DecimalCase {
  const char* text;
  bool ok;
  long double value;
};

const DecimalCase DecimalCases[] = {
    {"1.5", true, 1.5L},
    {"-1.5", true, -1.5L},
    {"+2", true, 2.0L},
    {"007", true, 7.0L},
    {"5.", true, 5.0L},
    {".5", true, 0.5L},
    {"-.25", true, -0.25L},
    {"0.1", true, 0.1L},
    {"101.28850103", true, 101.28850103L},
    {"1e3", true, 1000.0L},
    {"1E+3", true, 1000.0L},
    {"2.5e-3", true, 2.5e-3L},
    {".5e1", true, 5.0L},
    {"5.e1", true, 50.0L},
    {"1.23456e99", true, 1.23456e99L},
    {"1e400", true, 1e400L},                  // beyond double, inside the 80-bit range
    {"1e-4940", true, 1e-4940L},              // subnormal in the 80-bit format
    {"1e-5000", true, 0.0L},                  // underflow passes silently
    {"1e-99999999999999999999", true, 0.0L},  // an exponent of 20 digits
    {"", false, 0},
    {".", false, 0},
    {"+", false, 0},
    {"-.", false, 0},
    {"e5", false, 0},
    {".e5", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"1e3.5", false, 0},
    {"1.2.3", false, 0},
    {"1..2", false, 0},
    {"--1", false, 0},
    {"1d3", false, 0},
    {"1.5x", false, 0},
    {" 1", false, 0},
    {"1 ", false, 0},
    {"1,5", false, 0},
    {"1,", false, 0},
    {",5", false, 0},
    {"1e3,", false, 0},
    // Texts that strtold alone would take.
    {"inf", false, 0},
    {"-infinity", false, 0},
    {"nan", false, 0},
    {"0x1p3", false, 0},
    {"$10", false, 0},
};

void ExpectDecimalCases() {
  for (const DecimalCase& c : DecimalCases) {
    const std::optional<long double> want = c.ok ? std::optional(c.value) : std::nullopt;
    EXPECT_EQ(ReadDecimal(c.text), want) << '"' << c.text << '"';
  }
}

TEST(ReadDecimal, FollowsTheDecimalRule) { ExpectDecimalCases(); }

using testing::LocaleScope;

TEST(ReadDecimal, IgnoresTheDecimalCommaLocale) {
  const LocaleScope german("de_DE.UTF-8");
  ASSERT_TRUE(german.set()) << "de_DE.UTF-8 is not installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  ExpectDecimalCases();
}

TEST(ReadDecimal, ReadsNotStraightIntoADouble) {
  // The 80-bit value of this text lies on a midpoint between two doubles, so
  // rounding it again to double differs from the text's nearest double.
  const std::optional<long double> value = ReadDecimal("106.85198836");
  ASSERT_TRUE(value);
  EXPECT_EQ(RoundToDouble(*value), 0x1.ab686fa2fb174p+6);
  EXPECT_EQ(106.85198836, 0x1.ab686fa2fb173p+6);
}

TEST(ReadDecimal, OverflowBeyondTheExtendedRangeFails) {
  // Beyond double but inside the 80-bit range: the text reads, its rounding fails.
  const std::optional<long double> wide = ReadDecimal("1e400");
  ASSERT_TRUE(wide);
  EXPECT_THROW(RoundToDouble(*wide), std::runtime_error);

  for (const char* text : {"1e5000", "-1e5000", "123456789e4930", "1e99999999999999999999"}) {
    EXPECT_THAT([&] { ReadDecimal(text); },
                ThrowsMessage<std::runtime_error>(StrEq("Floating point overflow")))
        << text;
  }
}

}  // namespace
}  // namespace vazivirire1
