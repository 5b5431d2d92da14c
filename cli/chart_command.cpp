#include "cli/chart_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "chart/chart_drawing.h"
#include "chart/chart_file.h"
#include "chart/chart_title.h"
#include "chart/chart_view.h"
#include "chart/sky_figures.h"
#include "cli/exit_status.h"
#include "cli/figure_form_option.h"
#include "cli/messages.h"
#include "cli/usage_error.h"
#include "conversion/defaults.h"
#include "files/file_failure.h"

namespace vazivirire1::cli {

namespace {

using chart::PictureFormat;

struct PictureSize {
  int width;
  int height;
};

inline constexpr int LeastSide = 16;
inline constexpr int LargestSide = 10000;

// "WxH", each a decimal whole number of pixels within the limits.
PictureSize ParseSize(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  auto side = [&](const std::string& part, int& value) {
    if (part.empty() || part.size() > 5 ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return false;
    }
    value = std::stoi(part);
    return value >= LeastSide && value <= LargestSide;
  };
  PictureSize size{0, 0};
  if (x == std::string::npos || !side(text.substr(0, x), size.width) ||
      !side(text.substr(x + 1), size.height)) {
    throw UsageError("bad size '" + text + "' for --size: expected WxH, each from " +
                         std::to_string(LeastSide) + " to " + std::to_string(LargestSide),
                     "chart");
  }
  return size;
}

PictureFormat FormatOf(const std::string& name) {
  if (const std::optional<PictureFormat> format = chart::PictureFormatOf(name)) return *format;
  throw UsageError("--out must name a .png or .svg file: " + name, "chart");
}

int RunChart(const ParsedOptions& options) {
  chart::SkyRequest request;
  request.epoch = options.ValueOr("--epoch", DefaultEpoch);
  if (options.Has("--from")) request.from = options.ValueOr("--from", "");
  request.figure = options.ValueOr("--figure", DefaultFigureFile);
  request.figureForm = FigureFormOption(options, "chart");
  request.catalogue = options.ValueOr("--catalogue", DefaultCatalogueFile);
  for (const GivenOption& option : options.given) {
    if (option.name != "--constellation") continue;
    if (option.value.empty()) throw UsageError("--constellation needs an abbreviation", "chart");
    request.selection.push_back(option.value);
  }
  const std::string out = options.ValueOr("--out", "");
  const PictureFormat format = FormatOf(out);
  const PictureSize size = options.Has("--size")       ? ParseSize(options.ValueOr("--size", ""))
                           : request.selection.empty() ? PictureSize{1600, 900}
                                                       : PictureSize{1000, 1000};

  try {
    const auto table = std::make_unique<StarTable>();
    const chart::SkyFigures sky = chart::GatherSkyFigures(request, *table);
    const chart::ChartView view = request.selection.empty()
                                      ? chart::ChartView::Sky(size.width, size.height)
                                      : chart::FiguresView(sky, size.width, size.height);
    chart::WritePicture(out, format, size.width, size.height, [&](cairo_t* cr) {
      chart::DrawChart(cr, sky, view, chart::ChartTitle(request));
    });
    for (const std::string& missing : sky.missing) PrintMessage(missing);
    return sky.missing.empty() ? ExitCompleted : ExitStarsMissing;
  } catch (const std::runtime_error& failure) {
    PrintMessage(MessageNamingFile(failure));
    return ExitFailed;
  }
}

}  // namespace

const Command ChartCommand = {
    "chart",
    "draw the figures on a sky chart (PNG or SVG)",
    "Draws the figures at the epoch from the positions that convert writes: the whole\n"
    "sky on a Hammer projection, or with --constellation only those figures on a\n"
    "stereographic projection centred on them.\n",
    {
        {"--epoch", "TEXT", Occurrence::Optional,
         std::string("epoch in years (default ") + DefaultEpoch + ")"},
        {"--from", "TEXT", Occurrence::Optional,
         "also draw each star's track from this epoch to --epoch,\n"
         "and the figures at this epoch faintly (default: none)"},
        {"--figure", "FILE", Occurrence::Optional,
         std::string("figure file to read (default ") + DefaultFigureFile + ")"},
        {"--figure-format", "FORM", Occurrence::Optional,
         "hr: stars by HR number in columns 6-10 and 13-17 (the\n"
         "default); hip: by Hipparcos number, each line an\n"
         "abbreviation, a segment count and that many pairs",
         "hr|hip"},
        {"--catalogue", "FILE", Occurrence::Optional,
         std::string("star catalogue to read (default ") + DefaultCatalogueFile + ")"},
        {"--constellation", "ABBR", Occurrence::Repeatable,
         "draw only this constellation (columns 1-4 of its figure\n"
         "lines, or the first word with hip; case ignored);\n"
         "repeatable (default: all)"},
        {"--size", "WxH", Occurrence::Optional,
         "picture size in pixels (default 1600x900 for the sky,\n"
         "1000x1000 with --constellation)"},
        {"--out", "FILE", Occurrence::Required,
         "the picture to write, ending in .png or .svg (required)", "FILE.png|FILE.svg"},
    },
    "Stars missing from the catalogue are left out and listed on stderr.\n"
    "Exit status: 0 drawn, 3 drawn with stars missing, 1 failed, 2 a usage error.\n",
    RunChart,
};

}  // namespace vazivirire1::cli
