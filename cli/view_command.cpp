/*
 * Defines the view subcommand: its help, its rules and RunView, which builds a sky request from
 * the options and hands it to a viewer opener set by the program. The opener is a plain function
 * pointer, so this code needs no window library itself. SetViewerOpener has to be called before
 * the command runs for a window to open.
 */
#include "cli/view_command.h"

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/figure_form_option.h"
#include "cli/file_options.h"
#include "cli/sky_of_date_options.h"
#include "cli/sky_request_options.h"
#include "conversion/defaults.h"

namespace vazivirire1::cli {

namespace {

ViewerOpener Opener = nullptr;

int RunView(const ParsedOptions& options) {
  chart::SkyRequest request = SkyRequestOptions(options, "view");
  request.epoch = options.ValueOr("--epoch", DefaultEpoch);
  // The range of epochs matters just when something of date is drawn. There is one epoch and no
  // start, hence the single-item list and nullopt.
  if (request.date.Drawn()) CheckEpochsOfDate({request.epoch}, std::nullopt, "view");
  // Tested after the options are read, so a usage error is reported even by a program without a
  // viewer.
  if (Opener == nullptr) {
    std::fprintf(stderr, "%s: this program has no sky viewer\n", ProgramName);
    return ExitFailed;
  }
  // The opener's result is returned as the command's own.
  return Opener(request);
}

}  // namespace

void SetViewerOpener(ViewerOpener opener) { Opener = opener; }

// The rules listed here decide what ParseOptions accepts: --ecliptic and --pole-track are left
// out, so view rejects them and SkyOfDateOptions leaves both off. The sidereal time has its own
// help text, but its name must match the one SkyOfDateOptions looks up.
const Command ViewCommand = {
    "view",
    "open the sky viewer, a window (needs a display)",
    "Opens the sky viewer: the chart that chart draws, in a window, at an epoch that\n"
    "is typed, slid or played forward; the whole sky, or with --constellation a view\n"
    "around those figures that can be dragged and zoomed. Problems with the files\n"
    "show in the window.\n",
    {
        {"--epoch", "TEXT", Occurrence::Optional,
         std::string("epoch in years shown first (default ") + DefaultEpoch + ")"},
        FigureOption(),
        FigureFormatOptionRule(),
        CatalogueOption(),
        FrameOptionRule(),
        LatitudeOptionRule(),
        {"--sidereal-time", "H", Occurrence::Optional,
         "local sidereal time, 0 to below 24 hours (needs\n"
         "--latitude): open on the observer's hemisphere"},
        {"--constellation", "LIST", Occurrence::Repeatable,
         "open the view around these constellations: an\n"
         "abbreviation (columns 1-4 of its figure lines, or the\n"
         "first word with hip; case ignored) or several joined by\n"
         "\",\" such as Ori,UMa; repeatable (default: the whole sky)"},
    },
    "Keys, while the chart has the focus: space plays and stops, Left and Right step\n"
    "the epoch by 100 years, Down and Up by 1000, Home goes back to 2000, J plays\n"
    "slower and then backwards, K pauses, L plays faster, + and - zoom; Ctrl+S saves\n"
    "the picture through a file chooser, Ctrl+O opens another figure file.\n"
    "Exit status: 0 when the window is closed, 1 without a display, 2 a usage error.\n",
    RunView,
};

}  // namespace vazivirire1::cli
