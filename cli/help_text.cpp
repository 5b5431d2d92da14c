#include "cli/help_text.h"

#include "cli/defaults.h"

#ifndef VZV_VERSION
#error "VZV_VERSION must be defined by the build"
#endif

namespace vazivirire1::cli {

namespace {

const std::string ConvertSynopsis =
    "constellation-lines convert [--epoch TEXT]... [--epochs FROM:TO:STEP] [--figure FILE] "
    "[--lines FILE] [--catalogue FILE] [--error-log FILE] [--jobs N]";

const std::string ChartSynopsis =
    "constellation-lines chart [--epoch TEXT] [--from TEXT] [--figure FILE] [--catalogue FILE] "
    "[--constellation ABBR]... [--size WxH] --out FILE.png|FILE.svg";

std::string ProgramHelp() {
  return "Usage: constellation-lines [GTK-OPTION]...\n"
         "       constellation-lines convert [OPTION]...\n"
         "       constellation-lines chart [OPTION]... --out FILE\n"
         "       constellation-lines help [SUBCOMMAND]\n"
         "       constellation-lines --version\n"
         "\n"
         "Without a subcommand, opens the window (GTK's own options such as --display\n"
         "are understood). The subcommands need no display:\n"
         "  convert   write the constellation-line file of a figure file at one or more epochs\n"
         "  chart     draw the figures on a sky chart (PNG or SVG)\n"
         "  help      show the help of a subcommand\n"
         "\n"
         "Exit status: 0 completed, 3 completed with stars missing from the catalogue,\n"
         "1 the run failed, 2 a usage error.\n";
}

std::string ConvertHelp() {
  return std::string("Usage: ") + ConvertSynopsis +
         "\n\n"
         "Carries every star of the figure file from the catalogue epoch 1991.5 to the epoch\n"
         "and writes the line file, exactly as the window's Convert button does. Names are\n"
         "relative to the working directory.\n"
         "\n"
         "  --epoch TEXT           epoch in years, a decimal number with \".\" (default " +
         DefaultEpoch +
         ");\n"
         "                         repeat it for several epochs\n"
         "  --epochs FROM:TO:STEP  the epochs FROM, FROM+STEP, ... up to TO (included when\n"
         "                         reached), stepped exactly in decimal and named by their\n"
         "                         shortest text; STEP is not zero; FROM=TO is one epoch;\n"
         "                         no default\n"
         "  --figure FILE          figure file to read (default " +
         DefaultFigureFile +
         ")\n"
         "  --lines FILE           line file to write (default " +
         DefaultLineFile +
         "); with several\n"
         "                         epochs it must hold {epoch}, which is replaced by each\n"
         "                         epoch's text, trimmed; every epoch is read as a number\n"
         "                         before any name is made\n"
         "  --catalogue FILE       star catalogue to read (default " +
         DefaultCatalogueFile +
         ")\n"
         "  --error-log FILE       where missing stars are listed (default " +
         DefaultErrorLog +
         ")\n"
         "  --jobs N               epochs of a series carried and written at once (default:\n"
         "                         the processors available)\n"
         "  -h, --help             show this help\n"
         "\n"
         "At most 100000 epochs in one call; the catalogue is read once. Prints \"Completed!\"\n"
         "or \"Error! see FILE\" (stars missing, listed in the error log).\n"
         "Exit status: 0 completed, 3 stars missing, 1 the run failed, 2 a usage error.\n";
}

std::string ChartHelp() {
  return std::string("Usage: ") + ChartSynopsis +
         "\n\n"
         "Draws the figures at the epoch from the positions that convert writes: the whole\n"
         "sky on a Hammer projection, or with --constellation only those figures on a\n"
         "stereographic projection centred on them.\n"
         "\n"
         "  --epoch TEXT           epoch in years (default " +
         DefaultEpoch +
         ")\n"
         "  --from TEXT            also draw each star's track from this epoch to --epoch,\n"
         "                         and the figures at this epoch faintly (default: none)\n"
         "  --figure FILE          figure file to read (default " +
         DefaultFigureFile +
         ")\n"
         "  --catalogue FILE       star catalogue to read (default " +
         DefaultCatalogueFile +
         ")\n"
         "  --constellation ABBR   draw only this constellation (columns 1-4 of its figure\n"
         "                         lines, case ignored); repeatable (default: all)\n"
         "  --size WxH             picture size in pixels (default 1600x900 for the sky,\n"
         "                         1000x1000 with --constellation)\n"
         "  --out FILE             the picture to write, ending in .png or .svg (required)\n"
         "  -h, --help             show this help\n"
         "\n"
         "Stars missing from the catalogue are left out and listed on stderr.\n"
         "Exit status: 0 drawn, 3 drawn with stars missing, 1 failed, 2 a usage error.\n";
}

}  // namespace

std::string HelpText(const std::string& subcommand) {
  if (subcommand.empty()) return ProgramHelp();
  if (subcommand == "convert") return ConvertHelp();
  if (subcommand == "chart") return ChartHelp();
  return "";
}

std::string UsageLine(const std::string& subcommand) {
  if (subcommand == "convert") return "Usage: " + ConvertSynopsis;
  if (subcommand == "chart") return "Usage: " + ChartSynopsis;
  return "Usage: constellation-lines [convert|chart|help] [OPTION]... "
         "(constellation-lines --help lists them)";
}

std::string VersionText() { return std::string("constellation-lines ") + VZV_VERSION + "\n"; }

}  // namespace vazivirire1::cli
