#pragma once
// A line of the figure file: its kind, and the star-number fields of a
// segment line.

#include <string_view>

namespace vazivirire1 {

enum class FigureLineKind { Blank, Comment, Segment };

// Blank: nothing left once bytes 0 to 32 are trimmed from both ends.
// Comment: column 1, as read, is ";" (tested after blank).
// Segment: every other line.
FigureLineKind KindOfFigureLine(std::string_view line);

// The trimmed texts of the two star-number fields, columns 6-10 and 13-17,
// each cut where the line ends. They view into the line.
struct SegmentFields {
  std::string_view first;
  std::string_view second;
};
SegmentFields SegmentFieldTexts(std::string_view line);

// The figure's abbreviation of a segment line: columns 1-4, trimmed; it
// views into the line.
std::string_view FigureAbbreviation(std::string_view line);

}  // namespace vazivirire1
