// The line file's numbers against printf in the "C" locale (the tests run
// in it): the eight-byte fields put together in one word, and every other
// field of a line.

#include "conversion/fixed_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "conversion/line_file_format.h"

namespace vazivirire1 {
namespace {

// What printf writes in the "C" locale (the tests run in it).
std::string Printf(double value, int decimals, int width) {
  char text[512];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

// The field of value in a line-file line, the others 0: the hours' five
// decimals or the degrees' four.
std::string Field(double value, int decimals) {
  std::string line;
  if (decimals == 5) {
    FormatLineFileLine(line, value, 0, 0, 0);
    return line.substr(0, line.size() - std::string("   0.0000  0.00000   0.0000\n").size());
  }
  FormatLineFileLine(line, 0, value, 0, 0);
  const std::size_t prefix = std::string(" 0.00000 ").size();
  return line.substr(prefix, line.size() - prefix - std::string("  0.00000   0.0000\n").size());
}

// The eight-byte field, or "(longer)" when it reports that the text does not
// fit in eight bytes.
std::string EightBytes(double value, int decimals) {
  char field[8];
  if (!WriteEightByteField(field, value, decimals)) return "(longer)";
  return std::string(field, sizeof field);
}

void ExpectLikePrintf(double value) {
  for (int decimals : {4, 5}) {
    ASSERT_EQ(Field(value, decimals), Printf(value, decimals, 8))
        << std::hexfloat << value << " with " << decimals << " decimals";
  }
  for (int decimals = 1; decimals <= 6; ++decimals) {
    const std::string printed = Printf(value, decimals, 8);
    ASSERT_EQ(EightBytes(value, decimals), printed.size() == 8 ? printed : "(longer)")
        << std::hexfloat << value << " in eight bytes with " << decimals << " decimals";
  }
}

TEST(FixedDecimalTest, ExamplesOfTheLineFile) {
  EXPECT_EQ(Field(5.5, 5), " 5.50000");
  EXPECT_EQ(Field(-12.25, 4), "-12.2500");
  EXPECT_EQ(Field(23.999996, 5), "24.00000");
  EXPECT_EQ(Field(-0.0, 4), " -0.0000");
  EXPECT_EQ(Field(-0.00001, 4), " -0.0000");
  EXPECT_EQ(Field(0.015625, 5), " 0.01562");  // an exact tie goes to even
  EXPECT_EQ(Field(0.046875, 5), " 0.04688");
  EXPECT_EQ(Field(123456.0, 5), "123456.00000");  // never cut
}

TEST(FixedDecimalTest, NonFiniteAndHugeValuesAsPrintfWritesThem) {
  for (double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
        4294967296.0, -1e300, std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::denorm_min()}) {
    for (int decimals : {4, 5}) EXPECT_EQ(Field(value, decimals), Printf(value, decimals, 8));
  }
  for (double value : {std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), 4294967296.0, -1e300}) {
    EXPECT_EQ(EightBytes(value, 4), "(longer)") << value;
  }
}

TEST(FixedDecimalTest, EightByteFieldsAtTheirLimits) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {24.0, 5, "24.00000"},      {-9.99999, 5, "-9.99999"},  {-9.999996, 5, "(longer)"},
      {99.999994, 5, "99.99999"}, {99.999996, 5, "(longer)"}, {999.99994, 4, "999.9999"},
      {-99.99996, 4, "(longer)"}, {-0.0, 4, " -0.0000"},      {-0.00004, 4, " -0.0000"},
      {0.0, 6, "0.000000"},       {-0.5, 6, "(longer)"},      {1e-300, 5, " 0.00000"},
      {-5e-324, 1, "    -0.0"},   {123456.4, 1, "123456.4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EightBytes(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

TEST(FixedDecimalTest, ExactTiesGoToEven) {
  // j / 2^k for odd j lies exactly halfway between two decimals once k
  // exceeds the decimals.
  for (int k = 1; k <= 12; ++k) {
    for (int j = 1; j < 4000; j += 2) {
      ExpectLikePrintf(std::ldexp(j, -k));
      ExpectLikePrintf(-std::ldexp(j, -k));
    }
  }
}

TEST(FixedDecimalTest, NextToDecimalMidpoints) {
  std::mt19937_64 random(7);
  for (int decimals : {4, 5}) {
    const double scale = std::pow(10.0, decimals);
    std::uniform_int_distribution<std::int64_t> steps(0, static_cast<std::int64_t>(90 * scale));
    for (int i = 0; i < 200000; ++i) {
      // The double nearest to a midpoint between two printed values, and its
      // two neighbours.
      const double midpoint = (static_cast<double>(steps(random)) + 0.5) / scale;
      for (double v : {midpoint, std::nextafter(midpoint, 0.0), std::nextafter(midpoint, 1e9)}) {
        ASSERT_EQ(Field(v, decimals), Printf(v, decimals, 8)) << std::hexfloat << v;
      }
    }
  }
}

TEST(FixedDecimalTest, JustBelowTheEndsOfTheRanges) {
  // The last doubles below 24 h and 90 degrees, and the band where the
  // rounding carries into a new leading digit; negatives that print as -0.
  for (double end : {24.0, 90.0, -90.0, 10.0, 1.0}) {
    double v = end;
    for (int i = 0; i < 20000; ++i) {
      v = std::nextafter(v, 0.0);
      ExpectLikePrintf(v);
    }
    for (int i = 1; i <= 20000; ++i) ExpectLikePrintf(end - std::copysign(i * 1e-9, end));
  }
  for (int i = 1; i <= 20000; ++i) ExpectLikePrintf(-i * 3e-9);
}

TEST(FixedDecimalTest, AgreesWithPrintfOverTheWholeRange) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> hours(0.0, 24.0);
  std::uniform_real_distribution<double> degrees(-90.0, 90.0);
  for (int i = 0; i < 100000; ++i) {
    ExpectLikePrintf(hours(random));
    ExpectLikePrintf(degrees(random));
    // Any bit pattern with a magnitude below 2^32, subnormals included.
    double any = 0;
    std::uint64_t bits = random();
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any) && std::fabs(any) < 4294967296.0) ExpectLikePrintf(any);
    const double scaled =
        std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 90));
    if (scaled < 4294967296.0) ExpectLikePrintf(scaled);
  }
}

}  // namespace
}  // namespace vazivirire1
