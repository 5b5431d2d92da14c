#pragma once
// One end of a segment at the epoch, as the line file gets it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/star_table.h"
#include "conversion/figure_line.h"
#include "conversion/line_file_format.h"

namespace vazivirire1 {

// A star's position at the epoch: right ascension in hours, declination in
// degrees.
struct EndPoint {
  double hours;
  double degrees;
};

// Looks up the star of a field text and carries it t years from the
// catalogue epoch. False when the star is missing: its number has no slot, or
// the slot is empty. Throws on a number that does not read and on overflow.
bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end);

// A star already looked up, carried t years from the catalogue epoch, with
// the arithmetic of StarAtEpoch. Throws on overflow.
EndPoint EntryAtEpoch(const StarEntry& star, double t);

// Two stars already looked up, carried together, each with the arithmetic of
// StarAtEpoch. Throws on either star's overflow.
void PairAtEpoch(const StarEntry& a, const StarEntry& b, double t, EndPoint& first,
                 EndPoint& second);

// Which end of a segment line was found missing, if any.
enum class SegmentEnds { Found, FirstMissing, SecondMissing };

// A star carried to the epoch, with the bytes of its end in a line-file line.
struct CarriedEnd {
  EndPoint end;
  bool fits;                    // text holds them (FormatLineFileEnd)
  char text[LineFileEndBytes];  // read only when fits
};

// The stars of one table at one epoch, for a run that meets the same star at
// many segment ends: each star is carried the first time a segment asks for
// it and its end kept for the rest of the run, the same doubles as carrying it
// again.
class EpochEnds {
 public:
  // table must outlive this and stay unchanged while it is used.
  EpochEnds(const StarTable& table, double t);

  // Both ends of a segment line, with the outcome of StarAtEpoch on the first
  // field and then, if the first star is there, on the second: the second
  // field is not read when the first star is missing, and a failure of the
  // first star (its overflow) comes before anything about the second. Two
  // stars not yet carried are carried together, each with the same arithmetic
  // as StarAtEpoch; either one's overflow fails alike.
  // first and second point into this and stay valid as long as it lives;
  // second is set for Found only, first for Found and SecondMissing.
  SegmentEnds Segment(const SegmentFields& fields, const CarriedEnd*& first,
                      const CarriedEnd*& second);

 private:
  // The star of slot hr, which is present; throws on its overflow, and then
  // keeps nothing.
  const CarriedEnd& Star(std::int32_t hr);

  const StarTable& table_;
  double t_;
  std::unique_ptr<CarriedEnd[]> ends_;  // by slot; read only where carried_ is set
  std::vector<std::uint8_t> carried_;
};

}  // namespace vazivirire1
