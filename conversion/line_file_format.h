#pragma once
// One line of the line file: "%8.5f %8.4f %8.5f %8.4f" and LF, with "." as
// the decimal point whatever the process's locale.

#include <string>

namespace vazivirire1 {

// Replaces out with the line for a segment from (ra1 h, de1 deg) to
// (ra2 h, de2 deg), LF included. out keeps its capacity, so a reused string
// is not reallocated.
void FormatLineFileLine(std::string& out, double ra1, double de1, double ra2, double de2);

// The bytes of one end of a line, "%8.5f %8.4f" of (ra h, de deg) without the
// blanks around it, when each number takes eight bytes; false otherwise (the
// line is then FormatLineFileLine's). A line is two ends, a blank between
// them and LF after.
inline constexpr int LineFileEndBytes = 17;
bool FormatLineFileEnd(char* out, double ra, double de);

}  // namespace vazivirire1
