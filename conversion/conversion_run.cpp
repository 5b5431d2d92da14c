#include "conversion/conversion_run.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "astrometry/propagation.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "conversion/angle_units.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/figure_line.h"
#include "conversion/line_file_format.h"
#include "conversion/star_number.h"
#include "files/line_file_replacement.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

namespace {

// One end of a segment at the epoch.
struct EndPoint {
  double hours;
  double degrees;
};

// Looks up the star of a field text and carries it to the epoch. False when
// the star is missing: its number has no slot, or the slot is empty.
bool StarAtEpoch(std::string_view fieldText, const StarTable& table, double t, EndPoint& end) {
  const std::int32_t hr = StarNumber(fieldText);
  if (!StarTable::HasSlot(hr) || IsMissing(table[hr])) return false;
  const StarEntry star = table[hr];
  double ra = star.ra;
  double de = star.de;
  ClearFloatOverflow();
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  end.hours = RadiansToHours(ra);
  end.degrees = RadiansToDegrees(de);
  CheckFloatOverflow();
  return true;
}

// Asks the processor to bring the slot of the star in fieldText into the
// cache, so that its lookup does not wait for memory. Only a hint: it throws
// nothing, logs nothing and changes nothing.
void PrefetchStar(std::string_view fieldText, const StarTable& table) {
  std::int32_t hr = 0;
  if (TryParseInteger(fieldText, hr) && StarTable::HasSlot(hr)) __builtin_prefetch(&table[hr]);
}

// Saturates rather than overflows; only "none" or "some" is ever shown.
void CountMissingStar(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

// The failure path: closes each file that is still open, errors ignored.
// The earlier line file stays as it was; what was logged stays logged.
void CloseAfterFailure(TextFileReader& figure, LineFileReplacement& lineFile,
                       TextFileWriter& errorLog) noexcept {
  try {
    figure.Close();
  } catch (...) {
  }
  lineFile.Discard();
  errorLog.CloseQuietly();
}

}  // namespace

void RunConversion(const RunControls& controls, StarTable& table) {
  // 1. Clear the status and let it show.
  controls.setStatus("");
  controls.processPendingEvents();

  // 2-3. Open the figure file, then the line file and the error log.
  TextFileReader figure(controls.figureFileName());
  LineFileReplacement lineFile(controls.lineFileName());
  TextFileWriter errorLog = CreateErrorLog(ErrorLogFileName);
  lineFile.EmptyInPlace();

  // 4. From here every failure closes the files and passes on unchanged.
  std::int32_t missingStars = 0;
  try {
    // 5-6. The catalogue, then the epoch.
    LoadStarCatalogue(table);
    const double t = ElapsedYears(controls.epochText());

    // 7-8. One pass per figure line; an empty file still makes one.
    std::string line;
    std::string lineText;
    do {
      figure.ReadLine(line);
      controls.processPendingEvents();
      if (KindOfFigureLine(line) != FigureLineKind::Segment) continue;
      const SegmentFields fields = SegmentFieldTexts(line);
      EndPoint first;
      EndPoint second;
      PrefetchStar(fields.second, table);  // fetched while the first is carried
      if (!StarAtEpoch(fields.first, table, t, first)) {
        LogMissingStar(errorLog, fields.first);  // the second field is not read
        CountMissingStar(missingStars);
      } else if (!StarAtEpoch(fields.second, table, t, second)) {
        LogMissingStar(errorLog, fields.second);
        CountMissingStar(missingStars);
      } else {
        FormatLineFileLine(lineText, first.hours, first.degrees, second.hours, second.degrees);
        lineFile.Lines().Write(lineText);
      }
    } while (!figure.AtEnd());

    // 9. Close in order; the new line file takes its place only when all
    // three closed cleanly.
    figure.Close();
    lineFile.Close();
    errorLog.Close();
    lineFile.Publish();
  } catch (...) {
    CloseAfterFailure(figure, lineFile, errorLog);
    throw;
  }

  // 10. How the run ended.
  controls.setStatus(missingStars == 0 ? StatusCompleted : StatusStarsMissing);
}

}  // namespace vazivirire1
