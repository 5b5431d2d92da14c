/*
 * Sends each segment either straight to the line file or into geoJson_, which holds it until
 * Finish. Both Found overloads build the same line in lineText_ and leave the choice to WriteLine,
 * so the two forms start from the same digits. Finish has to follow the last Found, or later
 * segments would be absent from the GeoJSON.
 */
#include "conversion/segment_output.h"

#include <cstring>
#include <limits>

#include "conversion/error_log.h"
#include "conversion/line_file_format.h"

namespace vazivirire1 {

SegmentOutput::SegmentOutput(LineFileReplacement& lineFile, TextFileWriter* errorLog, LineForm form)
    : lineFile_(lineFile), errorLog_(errorLog) {
  if (form == LineForm::GeoJson) geoJson_.emplace();
}

void SegmentOutput::Found(std::string_view figureId, const EndPoint& first,
                          const EndPoint& second) {
  FormatLineFileLine(lineText_, first.hours, first.degrees, second.hours, second.degrees);
  WriteLine(figureId);
}

void SegmentOutput::Found(std::string_view figureId, const CarriedEnd& first,
                          const CarriedEnd& second) {
  // One end that does not fit sends both back to the numbers, since its fields have no ready text.
  if (!first.fits || !second.fits) {
    Found(figureId, first.end, second.end);
    return;
  }
  // FormatLineFileLine's line when each end takes its eight-byte fields.
  lineText_.resize(2 * LineFileEndBytes + 2);
  // The 36 bytes are the first end at 0, a blank at 17, the second end at 18 and LF at 35.
  std::memcpy(lineText_.data(), first.text, LineFileEndBytes);
  lineText_[LineFileEndBytes] = ' ';
  std::memcpy(lineText_.data() + LineFileEndBytes + 1, second.text, LineFileEndBytes);
  lineText_.back() = '\n';
  WriteLine(figureId);
}

void SegmentOutput::WriteLine(std::string_view figureId) {
  if (geoJson_) {
    geoJson_->AddSegment(figureId, lineText_);
  } else {
    lineFile_.Lines().Write(lineText_);
  }
}

void SegmentOutput::MissingHr(std::string_view starText) {
  if (errorLog_) LogMissingStar(*errorLog_, starText);
  CountMissingStar();
}

void SegmentOutput::MissingHip(std::string_view starText) {
  if (errorLog_) LogMissingHipStar(*errorLog_, starText);
  CountMissingStar();
}

void SegmentOutput::Finish() {
  if (geoJson_) geoJson_->Write(lineFile_.Lines());
}

// Saturates rather than overflows; only "none" or "some" is ever shown.
void SegmentOutput::CountMissingStar() {
  if (missingStars_ < std::numeric_limits<std::int32_t>::max()) ++missingStars_;
}

}  // namespace vazivirire1
