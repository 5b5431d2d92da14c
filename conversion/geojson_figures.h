#pragma once
// The figures at the epoch as GeoJSON, the form in which web sky maps read
// constellation lines: a FeatureCollection with one Feature per figure (its
// "id" the abbreviation), whose geometry is a MultiLineString of the
// figure's segments in file order, each point [longitude, latitude] in
// degrees, longitude being the right ascension brought into (-180, 180].
//
// Each point is written from the line file's own fields: the longitude is 15
// times the hours field, exactly, to 5 decimals, and the latitude is the
// degrees field as the line file writes it. Reading a point back (a negative
// longitude plus 360, divided by 15) gives the line file's values again.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/text_file_writer.h"

namespace vazivirire1 {

class GeoJsonFigures {
 public:
  // A segment of figure id (the figures in the order each id first comes),
  // from the line-file line written for it by FormatLineFileLine.
  void AddSegment(std::string_view id, std::string_view lineFileLine);

  // The whole FeatureCollection, one Feature a line, ending with LF. A
  // figure without a segment has no Feature.
  void Write(TextFileWriter& out) const;

 private:
  // A point in units of the line file's last decimals: 1e-5 degree of
  // longitude, 1e-4 degree of latitude.
  struct Point {
    std::int64_t longitude;
    std::int64_t latitude;
  };
  struct Figure {
    std::string id;
    std::vector<Point> points;  // two a segment
  };

  std::vector<Figure> figures_;
  std::unordered_map<std::string, std::size_t> index_;
};

// id as a JSON string, quotes included: '"', '\' and bytes below 32 escaped,
// a byte that is not part of valid UTF-8 written as U+FFFD.
std::string JsonString(std::string_view id);

}  // namespace vazivirire1
