/*
 * Picks the form of a run's output and writes the plain line file, a line for each segment as its
 * step arrives. The plain form keeps the text of the star ends in arrays indexed by the star
 * numbers of the steps, and extends them when the carrier holds more stars than were formatted.
 * Missing stars are handled alike for both forms.
 */
#include "conversion/line_output.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "conversion/geojson_figures.h"
#include "conversion/line_file_format.h"

namespace vazivirire1 {

namespace {

// The line file: each star's end formatted once, a segment of two such ends
// copying their bytes.
class LineFileOutput final : public LineOutput {
 public:
  LineFileOutput(TextFileWriter& lines, TextFileWriter* errorLog) : LineOutput(lines, errorLog) {}

  void Segment(const FigurePlan&, const PlanStep& step, const StarCarrier& stars) override {
    if (formatted_ < stars.Count()) FormatEnds(stars);
    // An end has a fixed place of 17 bytes. A number that needs more, such as -123.4567 with its
    // 9, does not fit there, so the whole line is formatted anew from the values.
    if (fits_[step.first] == 0 || fits_[step.second] == 0) {
      const EndPoint& a = stars.End(step.first);
      const EndPoint& b = stars.End(step.second);
      FormatLineFileLine(scratch_, a.hours, a.degrees, b.hours, b.degrees);
      lines_.Write(scratch_);
      return;
    }
    // 36 bytes: the first end at 0 to 16, a blank at 17, the second end at 18 to 34 and LF at 35.
    char line[2 * LineFileEndBytes + 2];
    std::memcpy(line, &text_[step.first * LineFileEndBytes], LineFileEndBytes);
    line[LineFileEndBytes] = ' ';
    std::memcpy(line + LineFileEndBytes + 1, &text_[step.second * LineFileEndBytes],
                LineFileEndBytes);
    line[sizeof line - 1] = '\n';
    lines_.Write({line, sizeof line});
  }

 private:
  void FormatEnds(const StarCarrier& stars) {
    // Reserving for the carrier's capacity lets later calls add stars without moving the arrays,
    // as long as that capacity holds.
    text_.reserve(stars.Capacity() * LineFileEndBytes);
    fits_.reserve(stars.Capacity());
    text_.resize(stars.Count() * LineFileEndBytes);
    fits_.resize(stars.Count());
    // Goes on from the last star formatted. Earlier texts are not renewed, so an end must not
    // change once it has been counted.
    for (; formatted_ < stars.Count(); ++formatted_) {
      const EndPoint& end = stars.End(static_cast<std::uint32_t>(formatted_));
      fits_[formatted_] =
          FormatLineFileEnd(&text_[formatted_ * LineFileEndBytes], end.hours, end.degrees) ? 1 : 0;
    }
  }

  std::vector<char> text_;          // LineFileEndBytes a star
  std::vector<std::uint8_t> fits_;  // its end's text holds its numbers
  std::size_t formatted_ = 0;
  std::string scratch_;
};

}  // namespace

std::unique_ptr<LineOutput> LineOutput::Make(LineForm form, TextFileWriter& lines,
                                             TextFileWriter* errorLog) {
  if (form == LineForm::GeoJson) return MakeGeoJsonOutput(lines, errorLog);
  return std::unique_ptr<LineOutput>(new LineFileOutput(lines, errorLog));
}

void LineOutput::Missing(const FigurePlan& plan, const PlanStep& step) {
  if (errorLog_ != nullptr) errorLog_->Write(plan.MissingMessage(step) + '\n');
  // Saturates rather than overflows; only "none" or "some" is ever shown.
  if (missingStars_ < std::numeric_limits<std::int32_t>::max()) ++missingStars_;
}

}  // namespace vazivirire1
