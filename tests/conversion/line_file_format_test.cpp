#include "conversion/line_file_format.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <random>
#include <string>

namespace vazivirire1 {
namespace {

TEST(LineFileFormatTest, FourFixedFieldsOfEightAndLf) {
  const struct {
    double ra1, de1, ra2, de2;
    const char* line;
  } cases[] = {
      {5.5, -12.25, 12.0, 45.0, " 5.50000 -12.2500 12.00000  45.0000\n"},
      // Rounded to the decimals after the range reduction: never wrapped to 0.
      {23.999996, 89.99996, 0.0, -89.99996, "24.00000  90.0000  0.00000 -90.0000\n"},
      {0.000004, -0.00004, 23.5, 0.00005, " 0.00000  -0.0000 23.50000   0.0001\n"},
  };
  std::string out;
  for (const auto& c : cases) {
    FormatLineFileLine(out, c.ra1, c.de1, c.ra2, c.de2);
    EXPECT_EQ(out, c.line);
  }
}

// Lines of angles in and beyond a run's ranges, each field wider than eight
// bytes now and then, against printf (the tests run in the "C" locale).
TEST(LineFileFormatTest, AgreesWithPrintf) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> hours(0.0, 24.0);
  std::uniform_real_distribution<double> degrees(-90.0, 90.0);
  std::uniform_real_distribution<double> wide(-2000.0, 2000.0);
  std::string out;
  char want[256];
  for (int i = 0; i < 200000; ++i) {
    double v[4] = {hours(random), degrees(random), hours(random), degrees(random)};
    if (i % 7 == 0) v[random() % 4] = wide(random);
    if (i % 11 == 0) v[random() % 4] = -v[random() % 4] * 1e-7;
    FormatLineFileLine(out, v[0], v[1], v[2], v[3]);
    std::snprintf(want, sizeof want, "%8.5f %8.4f %8.5f %8.4f\n", v[0], v[1], v[2], v[3]);
    ASSERT_EQ(out, want);
  }
}

TEST(LineFileFormatTest, WideValueIsNeverCut) {
  std::string out;
  FormatLineFileLine(out, 1e20, 0.0, 0.0, 0.0);
  EXPECT_EQ(out, "100000000000000000000.00000   0.0000  0.00000   0.0000\n");
}

// Formats the example line and a line of values too wide for the fixed-point
// writer, which printf formats.
std::string TwoLines() {
  std::string first;
  std::string second;
  FormatLineFileLine(first, 5.5, -12.25, 12.0, 45.0);
  FormatLineFileLine(second, 1e20, 0.5, 0.0, 0.0);
  return first + second;
}

TEST(LineFileFormatTest, PointWhateverTheLocale) {
  const std::string wanted =
      " 5.50000 -12.2500 12.00000  45.0000\n"
      "100000000000000000000.00000   0.5000  0.00000   0.0000\n";

  // The process locale, as a GTK program sets it from the environment.
  ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locale de_DE.UTF-8 missing";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const std::string global = TwoLines();
  setlocale(LC_ALL, "C");
  EXPECT_STREQ(probe, "1,5");  // the locale really uses a comma
  EXPECT_EQ(global, wanted);

  // A locale of this thread only, which must be back in place afterwards.
  const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
  ASSERT_NE(german, nullptr);
  const locale_t before = uselocale(german);
  const std::string thread = TwoLines();
  EXPECT_EQ(uselocale(nullptr), german);
  uselocale(before);
  freelocale(german);
  EXPECT_EQ(thread, wanted);
}

TEST(LineFileFormatTest, ReusedStringKeepsItsStorage) {
  std::string out;
  out.reserve(64);
  const char* storage = out.data();
  for (int i = 0; i < 3; ++i) FormatLineFileLine(out, i, -i, 2.0 * i, 3.0 * i);
  EXPECT_EQ(out.data(), storage);
}

}  // namespace
}  // namespace vazivirire1
