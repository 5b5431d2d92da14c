/*
 * Table tests for two steps in reading a figure line: KindOfFigureLine sorts a line into blank,
 * comment or segment, and SegmentFieldTexts cuts the two star texts out by byte position. Neither
 * judges whether a text is a number, so "12 3" comes through whole.
 */
#include "conversion/figure_line.h"

#include <gtest/gtest.h>

#include <string>

namespace vazivirire1 {
namespace {

using namespace std::string_literals;

// A line is blank when no byte is above 32, NUL included. The NUL row needs its s suffix: without
// it the string would end at the first NUL and repeat the empty row.
TEST(FigureLineTest, KindOfEachLine) {
  const struct {
    std::string line;
    FigureLineKind kind;
  } cases[] = {
      {"", FigureLineKind::Blank},
      {" \t \t", FigureLineKind::Blank},
      {"\x01\x1f \x0b", FigureLineKind::Blank},
      {"\0 \0"s, FigureLineKind::Blank},
      {";", FigureLineKind::Comment},
      {";    1    2", FigureLineKind::Comment},
      {" ;   1    2", FigureLineKind::Segment},  // only column 1 makes a comment
      {"\t;", FigureLineKind::Segment},
      {"\x7f", FigureLineKind::Segment},  // DEL is above 32
      {"Ori      1    2", FigureLineKind::Segment},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindOfFigureLine(c.line), c.kind) << "line \"" << c.line << "\"";
  }
}

// Columns count from 1. Trimming takes blanks and control bytes off both ends but leaves those
// inside.
TEST(FigureLineTest, FieldsAreColumnsSixToTenAndThirteenToSeventeenTrimmed) {
  const struct {
    std::string line;
    std::string first;
    std::string second;
  } cases[] = {
      {"Ori      1    2", "1", "2"},
      {"Ori   7001  7002", "7001", "7002"},
      {"ABCDE12345XY67890TAIL", "12345", "67890"},
      {"Ori   0012 \t+34\t", "0012", "+34"},
      {"Ori   12 3    4 5", "12 3", "4 5"},
      {"Ori      1  2", "1", "2"},  // 15 bytes: the second field is 13-15
      {"Ori      1  ", "1", ""},    // 12 bytes: no second field
      {"Ori     12", "12", ""},
      {"Ori  1", "1", ""},
      {"Ori", "", ""},  // shorter than 6 bytes
      {"Ori  \x01"
       "9\x02",
       "9", ""},
  };
  for (const auto& c : cases) {
    const SegmentFields fields = SegmentFieldTexts(c.line);
    EXPECT_EQ(fields.first, c.first) << "line \"" << c.line << "\"";
    EXPECT_EQ(fields.second, c.second) << "line \"" << c.line << "\"";
  }
}

}  // namespace
}  // namespace vazivirire1
