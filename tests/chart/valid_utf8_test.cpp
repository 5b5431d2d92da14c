// Text for cairo: well-formed UTF-8 kept, every ill-formed part one U+FFFD.

#include "chart/valid_utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/row_name.h"

namespace vazivirire1::testing {
namespace {

// Feeds byte strings to chart::ValidUtf8 and compares the result with the text expected, one test
// for each row of Rows(). The rows fix the unit of replacement: a sequence cut short counts as one
// part, while bytes that fit no sequence count one by one.
const std::string Fffd = "\xEF\xBF\xBD";

struct Utf8Row {
  std::string name;
  std::string bytes;
  std::string valid;
  friend void PrintTo(const Utf8Row& row, std::ostream* out) { *out << row.name; }
};

// The surrogate ED A0 80 gives three marks: A0 is out of range after ED, so ED ends there and A0
// and 80 stand alone. E2 82 before "x" is a good beginning, so both bytes share one mark.
std::vector<Utf8Row> Rows() {
  return {
      {"ascii", "Ori", "Ori"},
      {"two three and four byte characters", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x9F",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x9F"},
      {"cut inside a character at the end", "Ab\xC3", "Ab" + Fffd},
      {"cut three byte character",
       "\xE2\x82"
       "x",
       Fffd + "x"},
      {"latin-1 bytes", "\xFF\xFEX", Fffd + Fffd + "X"},
      {"lone continuation bytes", "\x80\xBF", Fffd + Fffd},
      {"overlong slash", "\xC0\xAF", Fffd + Fffd},
      {"overlong three bytes", "\xE0\x80\xAF", Fffd + Fffd + Fffd},
      {"surrogate", "\xED\xA0\x80", Fffd + Fffd + Fffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Fffd + Fffd + Fffd + Fffd},
      {"nul", std::string("a\0b", 3), "a" + Fffd + "b"},
      {"empty", "", ""},
  };
}

class ValidUtf8Test : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(ValidUtf8Test, KeepsWellFormedTextAndReplacesTheRest) {
  EXPECT_EQ(chart::ValidUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Rows, ValidUtf8Test, ::testing::ValuesIn(Rows()), RowName());

}  // namespace
}  // namespace vazivirire1::testing
