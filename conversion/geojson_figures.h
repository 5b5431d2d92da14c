#pragma once
// The figures at the epoch as GeoJSON, the form in which web sky maps read
// constellation lines: a FeatureCollection with one Feature per figure (its
// "id" the abbreviation, in the order each first has a segment), whose
// geometry is a MultiLineString of the figure's segments in file order, each
// point [longitude, latitude] in degrees, longitude being the right
// ascension brought into (-180, 180].
//
// Each point holds the line file's own numbers: the longitude is 15 times
// the hours field, exactly, to 5 decimals, and the latitude is the degrees
// field. Reading a point back (a negative longitude plus 360, divided by 15)
// gives the line file's values again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conversion/line_output.h"
#include "conversion/star_carrier.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

class GeoJsonFigures {
 public:
  // The figure of id, added after the others when it is new.
  std::size_t Figure(std::string_view id);

  // A segment of a figure, between two ends at the epoch.
  void AddSegment(std::size_t figure, const EndPoint& first, const EndPoint& second);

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
  struct Feature {
    std::string id;
    std::vector<Point> points;  // two a segment
  };

  std::vector<Feature> figures_;
  std::unordered_map<std::string, std::size_t> index_;
};

// The GeoJSON of a plan read with its figures, written to lines by Finish;
// errorLog as for LineOutput::Make.
std::unique_ptr<LineOutput> MakeGeoJsonOutput(TextFileWriter& lines, TextFileWriter* errorLog);

// id as a JSON string, quotes included: '"', '\' and bytes below 32 escaped,
// a byte that is not part of valid UTF-8 written as U+FFFD.
std::string JsonString(std::string_view id);

}  // namespace vazivirire1
