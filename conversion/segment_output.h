#pragma once
// Where the segments of a run go: each as a line of the line file as it
// comes, or gathered by figure and written as GeoJSON at the end; and each
// missing star to the error log, counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/geojson_figures.h"
#include "conversion/star_at_epoch.h"
#include "files/line_file_replacement.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

// What a run writes into its line file.
enum class LineForm { LineFile, GeoJson };

class SegmentOutput {
 public:
  // errorLog may be null: the missing stars are then only counted.
  SegmentOutput(LineFileReplacement& lineFile, TextFileWriter* errorLog, LineForm form);

  bool WantsFigureIds() const { return geoJson_.has_value(); }

  // A segment whose two stars were found; figureId is used for GeoJSON only.
  void Found(std::string_view figureId, const EndPoint& first, const EndPoint& second);
  // The same segment from its stars' ends with their bytes, the same line.
  void Found(std::string_view figureId, const CarriedEnd& first, const CarriedEnd& second);

  // A missing star, by the text of its number as the figure file gives it.
  void MissingHr(std::string_view starText);
  void MissingHip(std::string_view starText);

  // Writes what was gathered; before the line file is closed.
  void Finish();

  std::int32_t MissingStars() const { return missingStars_; }

 private:
  void CountMissingStar();
  void WriteLine(std::string_view figureId);  // lineText_

  LineFileReplacement& lineFile_;
  TextFileWriter* errorLog_;
  std::optional<GeoJsonFigures> geoJson_;
  std::string lineText_;
  std::int32_t missingStars_ = 0;
};

}  // namespace vazivirire1
