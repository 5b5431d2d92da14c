#include "conversion/conversion_run.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "astrometry/floating_point_mode.h"
#include "catalogue/catalogue_loader.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/first_epoch.h"
#include "conversion/line_output.h"
#include "conversion/star_carrier.h"
#include "files/line_file_replacement.h"
#include "files/text_file_reader.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

namespace {

// Figure lines read, carried and written at a time: one, so that what a
// line gives is written before the next line is read, and a run holds
// nothing of the figure beyond its stars, whatever its size.
constexpr std::size_t ChunkLines = 1;

void CloseQuietly(TextFileReader& figure) noexcept {
  try {
    figure.Close();
  } catch (...) {
  }
}

// The line file by its name, or on the descriptor the files give for it.
LineFileReplacement OpenLineFile(const std::string& name, const RunFiles& files) {
  if (files.lineFileDescriptor >= 0) return LineFileReplacement(files.lineFileDescriptor, name);
  return LineFileReplacement(name);
}

}  // namespace

FirstEpoch ConvertFirstEpoch(const RunControls& controls, const RunFiles& files,
                             TextFileReader& figure, TextFileWriter& lines,
                             TextFileWriter& errorLog, StarTable& table, bool keepPlan) {
  FirstEpoch first;
  if (files.figureForm == FigureForm::Hip) first.hipStars = std::make_unique<HipStars>();
  LoadStarCatalogue(table, files.catalogue, nullptr, first.hipStars.get());
  const double t = ElapsedYears(controls.epochText());

  PlanReading reading;
  reading.figures = files.lineForm == LineForm::GeoJson;
  FigureReader reader(figure, table, first.hipStars.get(), reading);
  const std::unique_ptr<LineOutput> output = LineOutput::Make(files.lineForm, lines, &errorLog);
  StarCarrier stars;
  stars.Start(
      t, files.ofDate ? std::optional<double>(EpochYears(controls.epochText())) : std::nullopt);
  bool more = true;
  while (more) {
    const std::size_t from = reader.Plan().steps.size();
    more = reader.Read(ChunkLines, controls.processPendingEvents);
    if (keepPlan && reader.Ended()) reader.Close();
    stars.Carry(reader.Plan());
    EmitSteps(reader.Plan(), from, stars, *output);
    if (!keepPlan) reader.ClearSteps();
  }
  output->Finish();
  first.missingStars = output->MissingStars();
  if (keepPlan) first.plan = std::move(reader.Plan());
  return first;
}

std::string StarsMissingStatus(const std::string& errorLogName) {
  return "Error! see " + errorLogName;
}

void RunConversion(const RunControls& controls, StarTable& table, const RunFiles& files) {
  const FloatingPointMode mode;  // the run's arithmetic, whatever the caller's mode
  // 1. Clear the status and let it show.
  controls.setStatus("");
  controls.processPendingEvents();

  // 2. Open the figure file, then the line file and the error log.
  TextFileReader figure(controls.figureFileName());
  LineFileReplacement lineFile = OpenLineFile(controls.lineFileName(), files);
  TextFileWriter errorLog = CreateErrorLog(files.errorLog);
  lineFile.EmptyInPlace();

  // From here every failure closes the files and passes on unchanged.
  std::int32_t missingStars = 0;
  try {
    // 3. and 4. The catalogue, the epoch, the figure line by line.
    missingStars =
        ConvertFirstEpoch(controls, files, figure, lineFile.Lines(), errorLog, table, false)
            .missingStars;

    // 5. Close in order; the new line file takes its place only when all
    // three closed cleanly.
    figure.Close();
    lineFile.Close();
    errorLog.Close();
    lineFile.Publish();
  } catch (...) {
    // The earlier line file stays as it was; what was logged stays logged.
    CloseQuietly(figure);
    lineFile.Discard();
    errorLog.CloseQuietly();
    throw;
  }

  // 6. How the run ended.
  controls.setStatus(missingStars == 0 ? StatusCompleted : StarsMissingStatus(files.errorLog));
}

}  // namespace vazivirire1
