#pragma once
// A line of a figure file that names its stars by Hipparcos (HIP) number:
// an abbreviation, a segment count, then that many pairs of HIP numbers,
// separated by blanks and tabs. Lines of blanks and tabs only and lines whose
// first byte after them is "#" are skipped; a UTF-8 byte order mark before
// the first line is not part of it.

#include <cstdint>
#include <string>
#include <string_view>

namespace vazivirire1 {

// The three bytes of the UTF-8 byte order mark.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The first line of a file without the byte order mark it may start with.
inline std::string_view WithoutByteOrderMark(std::string_view firstLine) {
  return firstLine.substr(0, ByteOrderMark.size()) == ByteOrderMark
             ? firstLine.substr(ByteOrderMark.size())
             : firstLine;
}

class HipFigureLine {
 public:
  // line views the text of one figure line; it must outlive this object.
  explicit HipFigureLine(std::string_view line);

  // False for a blank or comment line, which has no figure.
  bool IsFigure() const { return isFigure_; }

  std::string_view Abbreviation() const { return abbreviation_; }

  // The segment count: a whole number of 0 or more by the integer rule.
  // Throws "<abbreviation>: a segment count is missing" for a line without
  // one, "\"<text>\" is an invalid integer" when it does not read; a
  // negative count throws "\"<text>\" is an invalid segment count".
  std::int32_t SegmentCount() const;

  // The next pair of HIP numbers, as texts; false once the count's pairs
  // are read. Numbers after them are not read. Throws when the line ends
  // before the count's pairs: "<abbreviation>: <count> segments need <2 x
  // count> star numbers, the line has <n>" ("1 segment needs" for one); then
  // for a number of the pair that is not a plain decimal number from 1, the
  // first checked first: "\"<text>\" is an invalid integer" when it is not
  // digits only, "\"<text>\" is an invalid HIP number" for zero.
  bool NextPair(std::string_view& first, std::string_view& second);

 private:
  std::string_view NextWord();
  [[noreturn]] void ThrowShort(std::int64_t numbers) const;

  std::string_view rest_;
  std::string_view abbreviation_;
  std::string_view countText_;
  std::int32_t pairsLeft_ = -1;  // -1 until the count is read
  std::int32_t count_ = 0;
  bool isFigure_ = false;
};

// Calls pair(abbreviation, first, second) with the texts of each pair of
// line, in order; firstLine: the file's first line, whose byte order mark is
// skipped. Throws as NextPair does, after the pairs before the fault.
template <typename Pair>
void ForEachHipPair(std::string_view line, bool firstLine, Pair&& pair) {
  HipFigureLine figureLine(firstLine ? WithoutByteOrderMark(line) : line);
  if (!figureLine.IsFigure()) return;
  std::string_view first;
  std::string_view second;
  while (figureLine.NextPair(first, second)) pair(figureLine.Abbreviation(), first, second);
}

}  // namespace vazivirire1
