/*
 * Turns the parsed options of a convert call into one SeriesRequest and returns the exit status
 * RunEpochSeries gives for it. Each epoch text is paired with a line file name made from --lines,
 * or a single epoch goes to standard output. The usage checks made here come before the run
 * starts. The table at the end ties the function to its options and their help.
 */
#include "cli/convert_command.h"

#include <unistd.h>

#include <stdexcept>

#include "cli/epoch_list.h"
#include "cli/epoch_series.h"
#include "cli/exit_status.h"
#include "cli/figure_form_option.h"
#include "cli/file_options.h"
#include "cli/messages.h"
#include "cli/sky_of_date_options.h"
#include "cli/usage_error.h"
#include "conversion/defaults.h"
#include "conversion/series_run.h"
#include "files/quoting_failure.h"

namespace vazivirire1::cli {

namespace {

// --format: "lines" (the default) or "geojson".
LineForm LineFormOption(const ParsedOptions& options) {
  const std::string form = options.ValueOr("--format", "lines");
  if (form == "lines") return LineForm::LineFile;
  if (form == "geojson") return LineForm::GeoJson;
  throw UsageError("bad value '" + form + "' for --format: expected lines or geojson", "convert");
}

int RunConvert(const ParsedOptions& options) {
  SeriesRequest request;
  request.figure = options.ValueOr("--figure", DefaultFigureFile);
  request.files.catalogue = options.ValueOr("--catalogue", DefaultCatalogueFile);
  request.files.errorLog = options.ValueOr("--error-log", DefaultErrorLog);
  request.files.figureForm = FigureFormOption(options, "convert");
  request.files.lineForm = LineFormOption(options);
  request.files.ofDate = FrameOfDateOption(options, "convert");
  // The default name depends on the line form, so --format has to be read before this.
  const std::string lines =
      options.ValueOr("--lines", request.files.lineForm == LineForm::GeoJson ? DefaultGeoJsonFile
                                                                             : DefaultLineFile);
  request.jobs = JobsOption(options, "convert");

  const std::vector<std::string> texts = EpochTexts(options, "convert");
  if (request.files.ofDate) CheckEpochsOfDate(texts, std::nullopt, "convert");
  // "--lines -": the line file on stdout (one epoch; failures name it stdout).
  if (lines == "-" && texts.size() == 1) {
    // Only a single epoch can go to standard output. With several, "-" falls through to
    // EpochFileNames, which refuses it because it holds no {epoch}.
    request.files.lineFileDescriptor = STDOUT_FILENO;
    request.epochs.push_back({texts.front(), "stdout"});
    return RunEpochSeries(request);
  }
  std::string failure;
  // The error log is passed as a name already taken, so a line file of the same name is a usage
  // error.
  const std::vector<std::string> names =
      EpochFileNames(texts, lines, "--lines", "convert", {request.files.errorLog}, failure);
  // An unreadable epoch ends with status 1, as a failed run does, not with the usage status 2. It
  // is found here only when --lines holds {epoch}; otherwise the text goes on to the run unread.
  if (!failure.empty()) {
    PrintMessage(failure);
    return ExitFailed;
  }
  // Names come back one per text and in the same order, so index i joins an epoch to its own file.
  for (std::size_t i = 0; i < texts.size(); ++i) request.epochs.push_back({texts[i], names[i]});
  return RunEpochSeries(request);
}

}  // namespace

// The values follow the order of Command's fields, so reordering that struct means reordering this
// list. Line breaks inside an option's help need no padding, since the help writer indents them.
// The last value of --format stands in for FORM in the synopsis only, which reads --format
// lines|geojson while the option list keeps --format FORM.
const Command ConvertCommand = {
    "convert",
    "write the constellation-line file of a figure file at one or more epochs",
    "Carries every star of the figure file from the catalogue epoch 1991.5 to the epoch\n"
    "and writes the line file, exactly as the window's Convert button does. Names are\n"
    "relative to the working directory.\n",
    {
        {"--epoch", "TEXT", Occurrence::Repeatable,
         std::string("epoch in years, a decimal number with \".\" (default ") + DefaultEpoch +
             ");\nrepeat it for several epochs"},
        {"--epochs", "FROM:TO:STEP", Occurrence::Repeatable,
         "the epochs FROM, FROM+STEP, ... up to TO (included when\n"
         "reached), stepped exactly in decimal and named by their\n"
         "shortest text; STEP is not zero; FROM=TO is one epoch;\n"
         "no default"},
        FigureOption(),
        FigureFormatOptionRule(),
        {"--lines", "FILE", Occurrence::Optional,
         std::string("line file to write (default ") + DefaultLineFile +
             ",\nwith --format geojson " + DefaultGeoJsonFile +
             "); with several\nepochs it must hold {epoch}, which is replaced by each\n"
             "epoch's text, trimmed; every epoch is read as a number\n"
             "before any name is made"},
        {"--format", "FORM", Occurrence::Optional,
         "lines: the line file (the default); geojson: the figures\n"
         "as GeoJSON for web sky maps, a FeatureCollection with one\n"
         "MultiLineString per figure, [longitude, latitude] in degrees",
         "lines|geojson"},
        CatalogueOption(),
        {"--error-log", "FILE", Occurrence::Optional,
         std::string("where missing stars are listed (default ") + DefaultErrorLog + ")"},
        {"--jobs", "N", Occurrence::Optional,
         "epochs of a series carried and written at once (default:\n"
         "the processors available)"},
        FrameOptionRule(),
    },
    "At most 100000 epochs in one call; the catalogue and the figure file are read once.\n"
    "Prints \"Completed!\" or \"Error! see FILE\" (stars missing, listed in the error log).\n"
    "Exit status: 0 completed, 3 stars missing, 1 the run failed, 2 a usage error.\n",
    RunConvert,
};

}  // namespace vazivirire1::cli
