// A line of a figure file by HIP number: which lines hold a figure, its
// abbreviation and pairs, and the message of each line that does not read.

#include "conversion/hip_figure_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::RowName;

// Each row gives one text and what HipFigureLine must report for it, and a single parameterised
// body runs them all. The body builds the reader, asks whether the line is a figure, checks the
// abbreviation, then draws pairs until NextPair returns false or throws. Pairs drawn before a
// throw are kept, so a row can expect both pairs and a message. For a row that is no figure, the
// abbreviation, pairs and failure are not compared.
struct LineRow {
  std::string name;
  std::string line;
  bool isFigure;
  std::string abbreviation;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string failure;  // the message once the pairs are read; empty: none
  // GoogleTest finds this friend by argument-dependent lookup, so a failing row is shown by its
  // name and not as raw bytes.
  friend void PrintTo(const LineRow& row, std::ostream* out) { *out << row.name; }
};

class HipFigureLineTest : public ::testing::TestWithParam<LineRow> {};

TEST_P(HipFigureLineTest, ReadsAsTheRowSays) {
  const LineRow& row = GetParam();
  HipFigureLine line(row.line);
  // Fatal on a mismatch, because the checks below mean nothing when the line was classed wrongly.
  ASSERT_EQ(line.IsFigure(), row.isFigure);
  if (!row.isFigure) return;
  EXPECT_EQ(line.Abbreviation(), row.abbreviation);
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string failure;
  try {
    // NextPair hands out views; emplace_back copies their characters into strings, so the gathered
    // pairs do not depend on what the views point at later.
    std::string_view first;
    std::string_view second;
    while (line.NextPair(first, second)) pairs.emplace_back(first, second);
  } catch (const std::runtime_error& e) {
    // Stays empty when the loop ends by itself, which is how a row without a message passes.
    // Another exception type is not caught here and fails the test.
    failure = e.what();
  }
  // Compared after a throw too: "Ori 3 1 2 2 3" must give its two whole pairs before the message
  // that 3 segments need 6 numbers and the line has 4.
  EXPECT_EQ(pairs, row.pairs);
  EXPECT_EQ(failure, row.failure);
}

// Some literals are split, as in "Ori\x0b" "5", because a hex escape takes every hex digit after
// it and would swallow the 5. Texts with a NUL pass their length (6 for "\0r 1 5"), since a string
// built from a bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Rows, HipFigureLineTest,
    ::testing::ValuesIn(std::vector<LineRow>{
        {"empty", "", false, "", {}, ""},
        {"blanks and tabs", " \t \t", false, "", {}, ""},
        {"a control byte is no separator",
         "Ori\x0b"
         "5",
         true,
         "Ori\x0b"
         "5",
         {},
         "Ori\x0b"
         "5: a segment count is missing"},
        {"comment", "#UMa", false, "", {}, ""},
        {"comment after blanks", "  # Ori 1 2 3", false, "", {}, ""},
        {"two pairs", "Ori 2  1 2 2 3", true, "Ori", {{"1", "2"}, {"2", "3"}}, ""},
        {"tabs and trailing blanks",
         "Aql\t1\t98036\t97649 \t",
         true,
         "Aql",
         {{"98036", "97649"}},
         ""},
        {"zero segments", "M45 0", true, "M45", {}, ""},
        {"numbers past the count are not read",
         "Tri 1 10 20 30 40 50",
         true,
         "Tri",
         {{"10", "20"}},
         ""},
        {"one number past the count", "23G 1 5 6 7", true, "23G", {{"5", "6"}}, ""},
        {"utf-8 abbreviation",
         "K\xE1\xB9\x9Bt 1 17851 17847",
         true,
         "K\xE1\xB9\x9Bt",
         {{"17851", "17847"}},
         ""},
        {"no count", "Ori", true, "Ori", {}, "Ori: a segment count is missing"},
        // what() is a C string: a message that would begin with a NUL shows it as \x00.
        {"name beginning with a NUL",
         std::string("\0r 1 5", 6),
         true,
         std::string("\0r", 2),
         {},
         "\\x00r: 1 segment needs 2 star numbers, the line has 1"},
        {"count not a number", "Ori two 1 2", true, "Ori", {}, "\"two\" is an invalid integer"},
        {"negative count", "Ori -1 1 2", true, "Ori", {}, "\"-1\" is an invalid segment count"},
        {"fewer numbers than the count",
         "Ori 3 1 2 2 3",
         true,
         "Ori",
         {{"1", "2"}, {"2", "3"}},
         "Ori: 3 segments need 6 star numbers, the line has 4"},
        {"half a pair",
         "Ori 2 1 2 3",
         true,
         "Ori",
         {{"1", "2"}},
         "Ori: 2 segments need 4 star numbers, the line has 3"},
        {"leading zeros are decimal", "Ori 1 0677 00012", true, "Ori", {{"0677", "00012"}}, ""},
        {"hexadecimal is no HIP number",
         "Ori 1 0x2A5 12",
         true,
         "Ori",
         {},
         "\"0x2A5\" is an invalid integer"},
        {"nor the other bases", "Ori 1 12 $2A5", true, "Ori", {}, "\"$2A5\" is an invalid integer"},
        {"nor x", "Ori 1 x2A5 12", true, "Ori", {}, "\"x2A5\" is an invalid integer"},
        {"nor a sign", "Ori 1 -677 12", true, "Ori", {}, "\"-677\" is an invalid integer"},
        {"nor a plus", "Ori 1 12 +677", true, "Ori", {}, "\"+677\" is an invalid integer"},
        {"zero", "Ori 1 000 12", true, "Ori", {}, "\"000\" is an invalid HIP number"},
        {"past a star number",
         "Ori 1 2147483648 12",
         true,
         "Ori",
         {},
         "\"2147483648\" is an invalid integer"},
        {"the largest", "Ori 1 2147483647 12", true, "Ori", {{"2147483647", "12"}}, ""},
        {"pairs before a bad one are given",
         "Ori 2 1 2 3 4y",
         true,
         "Ori",
         {{"1", "2"}},
         "\"4y\" is an invalid integer"},
    }),
    RowName{});

}  // namespace
}  // namespace vazivirire1
