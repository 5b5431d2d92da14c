#include "conversion/conversion_run.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_loader.h"
#include "catalogue/hip_stars.h"
#include "catalogue/number_text.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/figure_line.h"
#include "conversion/hip_figure_pass.h"
#include "conversion/star_at_epoch.h"
#include "files/file_failure.h"
#include "files/line_file_replacement.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

namespace {

// The ends of a segment line; a star number that does not read is a
// failure of the figure file's line lineNumber.
SegmentEnds SegmentOfLine(const SegmentFields& fields, EpochEnds& ends, const CarriedEnd*& first,
                          const CarriedEnd*& second, const std::string& figureName,
                          std::int64_t lineNumber) {
  try {
    return ends.Segment(fields, first, second);
  } catch (const QuotingFailure& failure) {
    ThrowInFile(failure, figureName, lineNumber);
  }
}

// Step 4 for a figure file by HR number: one pass per figure line, an
// empty file still making one. Each star is carried once, however many
// segments it ends.
void ConvertHrFigure(const RunControls& controls, TextFileReader& figure,
                     const std::string& figureName, SegmentOutput& output, const StarTable& table,
                     double t) {
  std::string line;
  std::int64_t lineNumber = 0;
  EpochEnds ends(table, t);
  do {
    figure.ReadLine(line);
    ++lineNumber;
    controls.processPendingEvents();
    if (KindOfFigureLine(line) != FigureLineKind::Segment) continue;
    const SegmentFields fields = SegmentFieldTexts(line);
    const CarriedEnd* first = nullptr;
    const CarriedEnd* second = nullptr;
    switch (SegmentOfLine(fields, ends, first, second, figureName, lineNumber)) {
      case SegmentEnds::Found:
        output.Found(output.WantsFigureIds() ? FigureAbbreviation(line) : std::string_view(),
                     *first, *second);
        break;
      case SegmentEnds::FirstMissing:  // the second field is not read
        output.MissingHr(fields.first);
        break;
      case SegmentEnds::SecondMissing:
        output.MissingHr(fields.second);
        break;
    }
  } while (!figure.AtEnd());
}

// Step 4 in the figure file's form. Each missing star is written to
// errorLog. Returns the count of missing stars.
std::int32_t ConvertFigure(const RunControls& controls, TextFileReader& figure,
                           const std::string& figureName, LineFileReplacement& lineFile,
                           TextFileWriter& errorLog, const StarTable& table,
                           const HipStars& hipStars, double t, const RunFiles& files) {
  SegmentOutput output(lineFile, &errorLog, files.lineForm);
  if (files.figureForm == FigureForm::Hip) {
    ConvertHipFigure(controls, figure, figureName, output, hipStars, t);
  } else {
    ConvertHrFigure(controls, figure, figureName, output, table, t);
  }
  output.Finish();
  return output.MissingStars();
}

void CloseQuietly(TextFileReader& figure) noexcept {
  try {
    figure.Close();
  } catch (...) {
  }
}

// The failure path: closes each file that is still open, errors ignored.
// The earlier line file stays as it was; what was logged stays logged.
void CloseAfterFailure(TextFileReader& figure, LineFileReplacement& lineFile,
                       TextFileWriter& errorLog) noexcept {
  CloseQuietly(figure);
  lineFile.Discard();
  errorLog.CloseQuietly();
}

std::string EndStatus(std::int32_t missingStars, const RunFiles& files) {
  return missingStars == 0 ? StatusCompleted : StarsMissingStatus(files.errorLog);
}

// The line file by its name, or on the descriptor the files give for it.
LineFileReplacement OpenLineFile(const std::string& name, const RunFiles& files) {
  if (files.lineFileDescriptor >= 0) return LineFileReplacement(files.lineFileDescriptor, name);
  return LineFileReplacement(name);
}

}  // namespace

std::string StarsMissingStatus(const std::string& errorLogName) {
  return "Error! see " + errorLogName;
}

void RunConversion(const RunControls& controls, StarTable& table, const RunFiles& files) {
  // 1. Clear the status and let it show.
  controls.setStatus("");
  controls.processPendingEvents();

  // 2. Open the figure file, then the line file and the error log.
  const std::string figureName = controls.figureFileName();
  TextFileReader figure(figureName);
  LineFileReplacement lineFile = OpenLineFile(controls.lineFileName(), files);
  TextFileWriter errorLog = CreateErrorLog(files.errorLog);
  lineFile.EmptyInPlace();

  // From here every failure closes the files and passes on unchanged.
  std::int32_t missingStars = 0;
  try {
    // 3. The catalogue (with the stars by HIP number for such a figure
    // file), then the epoch.
    HipStars hipStars;
    LoadStarCatalogue(table, files.catalogue, nullptr,
                      files.figureForm == FigureForm::Hip ? &hipStars : nullptr);
    const double t = ElapsedYears(controls.epochText());

    // 4. The figure, line by line.
    missingStars =
        ConvertFigure(controls, figure, figureName, lineFile, errorLog, table, hipStars, t, files);

    // 5. Close in order; the new line file takes its place only when all
    // three closed cleanly.
    figure.Close();
    lineFile.Close();
    errorLog.Close();
    lineFile.Publish();
  } catch (...) {
    CloseAfterFailure(figure, lineFile, errorLog);
    throw;
  }

  // 6. How the run ended.
  controls.setStatus(EndStatus(missingStars, files));
}

}  // namespace vazivirire1
