/*
 * Replays the steps of a figure read beforehand to produce the output of one epoch.
 * WriteSeriesEpoch first carries all the figure's stars into the caller's CarriedStars and formats
 * their ends, then walks the steps in order, writing segments, logging missing stars or throwing.
 * An overflow met while carrying is only kept as a flag and raised when a step reaches the star,
 * so failures follow the order of the figure's lines and not that of its star list. GeoJSON
 * segments are gathered by figure and written after the last step.
 */
#include "conversion/series_epoch.h"

#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "astrometry/propagation.h"
#include "catalogue/float_overflow.h"
#include "conversion/angle_units.h"
#include "conversion/error_log.h"
#include "conversion/geojson_figures.h"
#include "conversion/line_file_format.h"
#include "files/file_failure.h"

namespace vazivirire1 {

namespace {

// One star alone, as StarAtEpoch carries it; true when it overflowed.
bool CarryOne(const StarEntry& star, double t, EndPoint& end) {
  double ra = star.ra;
  double de = star.de;
  // Without this, an overflow left by an earlier star would be charged to this one. The flag is
  // read after the unit conversions, so theirs counts too.
  ClearFloatOverflow();
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  end = {RadiansToHours(ra), RadiansToDegrees(de)};
  return FloatOverflowRaised();
}

// Two stars together (the same doubles as one at a time); an overflow of the
// pair is told apart by carrying each alone again.
void CarryTwo(const StarEntry& a, const StarEntry& b, double t, EndPoint* ends,
              std::uint8_t* overflows) {
  StarPosition pa{a.ra, a.de};
  StarPosition pb{b.ra, b.de};
  ClearFloatOverflow();
  PropagateProperMotionPair(pa, {a.pmra, a.pmde, a.parallax, a.rv}, pb,
                            {b.pmra, b.pmde, b.parallax, b.rv}, t);
  ends[0] = {RadiansToHours(pa.ra), RadiansToDegrees(pa.de)};
  ends[1] = {RadiansToHours(pb.ra), RadiansToDegrees(pb.de)};
  if (!FloatOverflowRaised()) {
    overflows[0] = overflows[1] = 0;
    return;
  }
  overflows[0] = CarryOne(a, t, ends[0]) ? 1 : 0;
  overflows[1] = CarryOne(b, t, ends[1]) ? 1 : 0;
}

void CarryStars(const SeriesFigure& figure, double t, CarriedStars& carried) {
  const std::size_t count = figure.stars.size();
  // The vectors keep their room from an earlier epoch, and each star's entries are set anew below.
  carried.ends.resize(count);
  carried.endText.resize(count * LineFileEndBytes);
  carried.fits.resize(count);
  carried.overflows.resize(count);
  std::size_t i = 0;
  // With 5 stars the loop takes 0 and 1, then 2 and 3, and leaves i at 4 for CarryOne; with an
  // even count nothing is left over.
  for (; i + 1 < count; i += 2) {
    CarryTwo(*figure.stars[i], *figure.stars[i + 1], t, &carried.ends[i], &carried.overflows[i]);
  }
  if (i < count) carried.overflows[i] = CarryOne(*figure.stars[i], t, carried.ends[i]);
  // Each star's outcome is already in overflows, so whatever the last one left raised is dropped
  // before the formatting.
  ClearFloatOverflow();
  for (i = 0; i < count; ++i) {
    const EndPoint& end = carried.ends[i];
    carried.fits[i] =
        FormatLineFileEnd(&carried.endText[i * LineFileEndBytes], end.hours, end.degrees) ? 1 : 0;
  }
}

// Saturates rather than overflows; only "none" or "some" is ever shown.
void CountMissingStar(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

// A missing star in the wording of the figure's form.
void LogMissing(const SeriesFigure& figure, TextFileWriter& log, std::string_view text) {
  if (figure.form == FigureForm::Hip) {
    LogMissingHipStar(log, text);
  } else {
    LogMissingStar(log, text);
  }
}

// The first star of a step, whose overflow fails the run before anything
// else about its line.
void CheckStar(const CarriedStars& carried, std::uint32_t star) {
  if (carried.overflows[star] != 0) ThrowFloatOverflow();
}

void WriteSegment(const CarriedStars& carried, std::uint32_t a, std::uint32_t b,
                  TextFileWriter& lines, std::string& scratch) {
  // When both ends have their bytes the line is copied together: end, space, end, newline, which
  // is where the 2 beyond the two ends comes from. If either end does not fit, the whole line is
  // formatted from the doubles instead.
  if (carried.fits[a] != 0 && carried.fits[b] != 0) {
    char line[2 * LineFileEndBytes + 2];
    std::memcpy(line, &carried.endText[a * LineFileEndBytes], LineFileEndBytes);
    line[LineFileEndBytes] = ' ';
    std::memcpy(line + LineFileEndBytes + 1, &carried.endText[b * LineFileEndBytes],
                LineFileEndBytes);
    line[sizeof line - 1] = '\n';
    lines.Write({line, sizeof line});
    return;
  }
  const EndPoint& first = carried.ends[a];
  const EndPoint& second = carried.ends[b];
  FormatLineFileLine(scratch, first.hours, first.degrees, second.hours, second.degrees);
  lines.Write(scratch);
}

}  // namespace

std::int32_t WriteSeriesEpoch(const SeriesFigure& figure, double t, TextFileWriter& lines,
                              TextFileWriter* errorLog, CarriedStars& carried) {
  CarryStars(figure, t, carried);
  std::int32_t missingStars = 0;
  std::string scratch;
  std::optional<GeoJsonFigures> geoJson;
  if (figure.lineForm == LineForm::GeoJson) geoJson.emplace();
  for (const FigureStep& step : figure.steps) {
    switch (step.kind) {
      case FigureStep::Kind::Segment:
        CheckStar(carried, step.first);
        CheckStar(carried, step.second);
        if (geoJson) {
          const EndPoint& a = carried.ends[step.first];
          const EndPoint& b = carried.ends[step.second];
          FormatLineFileLine(scratch, a.hours, a.degrees, b.hours, b.degrees);
          geoJson->AddSegment(figure.ids[step.text], scratch);
        } else {
          WriteSegment(carried, step.first, step.second, lines, scratch);
        }
        break;
      // No CheckStar here: this step has no star, and its first index is a mere 0 that would name
      // an unrelated star or, in a figure without stars, none.
      case FigureStep::Kind::FirstMissing:
        if (errorLog) LogMissing(figure, *errorLog, figure.texts[step.text]);
        CountMissingStar(missingStars);
        break;
      case FigureStep::Kind::SecondMissing:
        // The first star was found, so its overflow has to fail the run before the second one is
        // logged.
        CheckStar(carried, step.first);
        if (errorLog) LogMissing(figure, *errorLog, figure.texts[step.text]);
        CountMissingStar(missingStars);
        break;
      case FigureStep::Kind::SecondFails:
        CheckStar(carried, step.first);
        throw FileFailure(figure.texts[step.text], figure.file, figure.failureLine);
      // The throw skips the GeoJSON write after the loop, so segments gathered until then do not
      // reach lines.
      case FigureStep::Kind::Failure:
        throw FileFailure(figure.texts[step.text], figure.file, figure.failureLine);
    }
  }
  if (geoJson) geoJson->Write(lines);
  return missingStars;
}

}  // namespace vazivirire1
