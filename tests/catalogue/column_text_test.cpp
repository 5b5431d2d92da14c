/*
 * Tests the two steps that isolate a catalogue field: ColumnText cuts columns first to last from a
 * line, counted from 1 with both ends included, and TrimControls strips the bytes up to 32 from
 * both ends of a text. Each runs through a table of texts.
 */
#include "catalogue/column_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using namespace std::string_literals;
using testing::RowName;

struct ColumnCase {
  const char* name;
  std::string line;
  std::int32_t first;
  std::int32_t last;
  std::string want;
  friend void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.name; }
};

// Columns past the line end give a shorter text or an empty one, not a failure: 4 to 10 of
// "abcdef" is "def".
const ColumnCase ColumnCases[] = {
    {"inside", "abcdef", 2, 4, "bcd"},
    {"one column", "abcdef", 1, 1, "a"},
    {"whole line", "abcdef", 1, 6, "abcdef"},
    {"cut by the line end", "abcdef", 4, 10, "def"},
    {"starts at the last byte", "abcdef", 6, 9, "f"},
    {"starts beyond the line", "abcdef", 7, 9, ""},
    {"last before first", "abcdef", 4, 3, ""},
    {"empty line", "", 1, 5, ""},
    {"tab is one column", "a\tb", 3, 3, "b"},
    {"bytes kept", "a\0\xff"s, 2, 3, "\0\xff"s},
};

class ColumnTextCase : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnTextCase, CutsInclusiveColumnsAtTheLineEnd) {
  const ColumnCase& c = GetParam();
  EXPECT_EQ(ColumnText(c.line, c.first, c.last), c.want);
}

INSTANTIATE_TEST_SUITE_P(ColumnText, ColumnTextCase, ::testing::ValuesIn(ColumnCases), RowName());

TEST(TrimControls, RemovesCodesUpTo32AtBothEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"  12  ", "12"},
      {"\t\r\n\x01\0x y\x1f "s, "x y"},
      {"\x7f!\xa0", "\x7f!\xa0"},  // 127 and above are not controls
      {" \t ", ""},
      {"", ""},
      {"!", "!"},  // 33 is kept
  };
  for (const auto& [text, want] : cases) {
    // The size is printed instead of the text, which may hold control bytes.
    EXPECT_EQ(TrimControls(text), want) << "text of " << text.size() << " bytes";
  }
}

}  // namespace
}  // namespace vazivirire1
