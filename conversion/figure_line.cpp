/*
 * Sorts figure lines by kind and cuts fixed columns out of them. The results are views, so the
 * line must outlive them unchanged.
 */
#include "conversion/figure_line.h"

#include "catalogue/column_text.h"

namespace vazivirire1 {

namespace {
// Columns of the two star numbers, from 1, both inclusive.
constexpr int FirstStarColumn = 6;
constexpr int FirstStarLastColumn = 10;
constexpr int SecondStarColumn = 13;
constexpr int SecondStarLastColumn = 17;
constexpr int AbbreviationColumn = 1;
constexpr int AbbreviationLastColumn = 4;
}  // namespace

FigureLineKind KindOfFigureLine(std::string_view line) {
  if (TrimControls(line).empty()) return FigureLineKind::Blank;
  // The blank test above guarantees that front() has a character. A ";" after leading spaces does
  // not count, so such a line is a segment.
  if (line.front() == ';') return FigureLineKind::Comment;
  return FigureLineKind::Segment;
}

SegmentFields SegmentFieldTexts(std::string_view line) {
  return {TrimControls(ColumnText(line, FirstStarColumn, FirstStarLastColumn)),
          TrimControls(ColumnText(line, SecondStarColumn, SecondStarLastColumn))};
}

std::string_view FigureAbbreviation(std::string_view line) {
  return TrimControls(ColumnText(line, AbbreviationColumn, AbbreviationLastColumn));
}

}  // namespace vazivirire1
