#include "cli/chart_command.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/cairo_handles.h"
#include "chart/chart_drawing.h"
#include "chart/chart_file.h"
#include "chart/chart_title.h"
#include "chart/chart_view.h"
#include "chart/sky_figures.h"
#include "chart/sky_of_date.h"
#include "cli/epoch_list.h"
#include "cli/exit_status.h"
#include "cli/figure_form_option.h"
#include "cli/file_options.h"
#include "cli/messages.h"
#include "cli/progress_line.h"
#include "cli/sky_of_date_options.h"
#include "cli/sky_request_options.h"
#include "cli/time_lapse.h"
#include "cli/usage_error.h"
#include "cli/video_time_lapse.h"
#include "conversion/defaults.h"
#include "conversion/epoch.h"
#include "files/file_failure.h"
#include "files/ordered_publisher.h"
#include "video/video_encoder.h"
#include "video/video_file.h"

namespace vazivirire1::cli {

namespace {

using chart::PictureFormat;

struct PictureSize {
  int width;
  int height;
};

// The check in ParseSize and the help text of --size both take their limits from these two
// constants.
inline constexpr int LeastSide = 16;
inline constexpr int LargestSide = 10000;

// "WxH", each a decimal whole number of pixels within the limits.
PictureSize ParseSize(const std::string& text) {
  // The split is at the first x, so "800x600x2" leaves "600x2" as the second part, which the digit
  // check then refuses.
  const std::size_t x = text.find_first_of("xX");
  auto side = [&](const std::string& part, int& value) {
    // The length is checked before std::stoi, so the conversion cannot overflow; five digits are
    // enough for 10000. Leading zeros count towards the five: "00800" passes and "000800" does
    // not. Signs and spaces fail the digit test, and the unsigned char parameter keeps
    // std::isdigit defined for bytes above 127.
    if (part.empty() || part.size() > 5 ||
        !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return false;
    }
    value = std::stoi(part);
    return value >= LeastSide && value <= LargestSide;
  };
  PictureSize size{0, 0};
  // The test for npos has to come first: without an x, x + 1 wraps to 0 and "800" would be read as
  // 800x800. A text ending in x gives an empty height, which side refuses.
  if (x == std::string::npos || !side(text.substr(0, x), size.width) ||
      !side(text.substr(x + 1), size.height)) {
    throw UsageError("bad size '" + text + "' for --size: expected WxH, each from " +
                         std::to_string(LeastSide) + " to " + std::to_string(LargestSide),
                     "chart");
  }
  return size;
}

// What is written: a picture, or a video of the epochs (one of the two set).
struct OutputFormat {
  std::optional<PictureFormat> picture;
  std::optional<video::VideoFormat> video;
};

// The output's format: --format, or the ending of the --out name. A picture
// is never written under a video's name, nor a video under a picture's.
OutputFormat FormatOf(const ParsedOptions& options, const std::string& out) {
  OutputFormat byName{chart::PictureFormatOf(out), video::VideoFormatOf(out)};
  if (options.Has("--format")) {
    const std::string format = options.ValueOr("--format", "");
    OutputFormat asked;
    if (format == "png") asked.picture = PictureFormat::Png;
    if (format == "svg") asked.picture = PictureFormat::Svg;
    if (format == "webm") asked.video = video::VideoFormat::WebM;
    if (format == "mp4") asked.video = video::VideoFormat::Mp4;
    if (!asked.picture && !asked.video) {
      throw UsageError("bad format '" + format + "' for --format: expected png, svg, webm or mp4",
                       "chart");
    }
    if (asked.picture && byName.video) {
      throw UsageError("--format " + format + " writes a picture, not a video: " + out, "chart");
    }
    if (asked.video && byName.picture) {
      throw UsageError("--format " + format + " writes a video, not a picture: " + out, "chart");
    }
    if (asked.video && out == "-") {
      throw UsageError("a video is written to a file, not to stdout (--out -)", "chart");
    }
    return asked;
  }
  if (out == "-") throw UsageError("--out - needs --format png or --format svg", "chart");
  if (byName.picture || byName.video) return byName;
  throw UsageError(
      "--out must name a .png, .svg, .webm or .mp4 file, or --format say which: " + out, "chart");
}

inline constexpr int LeastFps = 1;
inline constexpr int MostFps = 120;

// --fps: a whole number of frames a second, for a video only.
int FpsOption(const ParsedOptions& options, bool video) {
  if (!options.Has("--fps")) return 25;
  const std::string text = options.ValueOr("--fps", "");
  if (!video) throw UsageError("--fps is for a video (.webm or .mp4)", "chart");
  const bool digits =
      !text.empty() && text.size() <= 3 &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  const int fps = digits ? std::stoi(text) : 0;
  if (fps < LeastFps || fps > MostFps) {
    throw UsageError("--fps needs a whole number from " + std::to_string(LeastFps) + " to " +
                         std::to_string(MostFps) + ", not '" + text + "'",
                     "chart");
  }
  return fps;
}

// The title of the request's chart, as long as fits the view.
std::string RequestedTitle(const chart::SkyRequest& request, const chart::ChartView& view) {
  // The fit is tested against the same view the title will be drawn in, so it follows the
  // picture's size.
  return chart::ChartTitle(request,
                           [&](const std::string& text) { return chart::TitleFits(text, view); });
}

// The view that does not move with the figures: the whole sky, or the
// observer's hemisphere.
bool FixedView(const chart::SkyRequest& request) {
  return request.selection.empty() || request.date.siderealTime.has_value();
}

// The chart's view: the observer's hemisphere, the whole sky, or around the
// chosen figures.
chart::ChartView RequestedView(const chart::SkyRequest& request, const chart::SkyFigures& sky,
                               PictureSize size) {
  if (request.date.siderealTime) {
    return chart::ChartView::Hemisphere({*request.date.siderealTime, *request.date.latitude},
                                        size.width, size.height);
  }
  return request.selection.empty() ? chart::ChartView::Sky(size.width, size.height)
                                   : chart::FiguresView(sky, size.width, size.height);
}

// The chart's title, and how the sky of date shows in it.
std::string DateTitle(const chart::SkyRequest& request, const chart::ChartView& view) {
  const std::string suffix = chart::DateTitleSuffix(request.date);
  return chart::ChartTitle(
             request,
             [&](const std::string& text) { return chart::TitleFits(text + suffix, view); }) +
         suffix;
}

// The marks of date a chart at the request's epoch draws (the pole's path
// from trackFrom to trackTo), if any.
std::optional<chart::DateMarks> RequestedMarks(const chart::SkyRequest& request,
                                               const std::string& trackFrom,
                                               const std::string& trackTo) {
  if (!request.date.Drawn()) return std::nullopt;
  return chart::MarksOfDate(request.date, EpochYears(request.epoch), EpochYears(trackFrom),
                            EpochYears(trackTo));
}

// The chart of sky as the request asks for it, in its view and with its
// title.
void DrawRequestedChart(cairo_t* cr, const chart::SkyRequest& request, const chart::SkyFigures& sky,
                        const std::optional<chart::DateMarks>& marks, PictureSize size) {
  const chart::ChartView view = RequestedView(request, sky, size);
  if (!marks) return chart::DrawChart(cr, sky, view, RequestedTitle(request, view));
  chart::DrawChart(cr, sky, view, DateTitle(request, view), &*marks);
}

// An image kept by one worker of a time-lapse, which each of its PNGs is
// drawn on in turn.
class Canvas {
 public:
  cairo_surface_t* Get(PictureSize size) {
    // The first call fixes the size; later calls return the same image whatever size they pass, so
    // one canvas serves pictures of one size only. The canvas keeps ownership, and callers must
    // not destroy the surface.
    if (!image_)
      image_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    return image_.get();
  }

 private:
  chart::Surface image_;
};

// The background of a whole-sky PNG, the same at every epoch: drawn once,
// by the first worker of a time-lapse that needs it, and its figures drawn
// over a copy of it, which gives the pixels of the chart drawn at once
// (DrawChartBackground). The workers only read it, each copying its pixels
// into its own picture.
class SkyBackground {
 public:
  void Draw(cairo_t* cr, const chart::ChartView& view, const chart::DateMarks* marks) {
    std::call_once(drawn_, [&] {
      picture_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, view.width(), view.height()));
      chart::DrawChartBackground(chart::Context(cairo_create(picture_.get())).get(), view, marks);
      cairo_surface_flush(picture_.get());
    });
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24 ||
        cairo_image_surface_get_width(target) != view.width() ||
        cairo_image_surface_get_height(target) != view.height()) {
      chart::DrawChartBackground(cr, view, marks);
      return;
    }
    cairo_surface_flush(target);
    const unsigned char* from = cairo_image_surface_get_data(picture_.get());
    unsigned char* to = cairo_image_surface_get_data(target);
    const auto fromStride =
        static_cast<std::size_t>(cairo_image_surface_get_stride(picture_.get()));
    const auto toStride = static_cast<std::size_t>(cairo_image_surface_get_stride(target));
    const auto rowBytes = 4 * static_cast<std::size_t>(view.width());
    for (std::size_t row = 0; row < static_cast<std::size_t>(view.height()); ++row) {
      std::memcpy(to + row * toStride, from + row * fromStride, rowBytes);
    }
    cairo_surface_mark_dirty(target);
  }

 private:
  std::once_flag drawn_;
  chart::Surface picture_;
};

// Pictures drawn at once hold their pixels: at most this many bytes of them.
constexpr double MostPixelBytes = 1024.0 * 1024 * 1024;
// This ceiling matters for small pictures, where the pixel limit alone would allow far more
// workers; the help of --jobs prints it too.
constexpr unsigned MostWorkers = 256;

// Workers of a time-lapse: as asked, but no more than the frames, MostWorkers,
// and the pictures whose pixels fit in MostPixelBytes (at least one), beside
// the background that all of them share when sharedBackground.
unsigned FrameWorkers(unsigned jobs, std::size_t frames, PictureSize size, bool sharedBackground) {
  const double pixelBytes = 4.0 * size.width * size.height;
  const double room = MostPixelBytes - (sharedBackground ? pixelBytes : 0.0);
  const auto fitting = static_cast<unsigned>(std::max(1.0, room / pixelBytes));
  return static_cast<unsigned>(std::min<std::size_t>(
      {std::size_t{jobs}, frames, std::size_t{MostWorkers}, std::size_t{fitting}}));
}

// Several epochs: the files read once, a picture at each epoch named by
// pattern, drawn on workers and put in place in the order of the epochs;
// or, for a video, the frames of one video in that order.
int RunTimeLapseChart(const chart::SkyRequest& base, const std::vector<std::string>& epochs,
                      const std::string& pattern, const OutputFormat& output, PictureSize size,
                      unsigned jobs, int fps) {
  std::string failure;
  const std::vector<std::string> names =
      output.video ? std::vector<std::string>{}
                   : EpochFileNames(epochs, pattern, "--out", "chart", {}, failure);
  if (output.video) failure = EpochsFailure(epochs);
  if (!failure.empty()) {
    PrintMessage(failure);
    return ExitFailed;
  }
  video::OpenVideoEntry openVideo = nullptr;
  if (output.video) {
    try {
      openVideo = OpenVideoLibrary();
    } catch (const std::runtime_error& failure) {
      PrintMessage(pattern + ": " + failure.what());
      return ExitFailed;
    }
  }

  if (const PublishOutcome checked = CheckNames(names); checked.failed) {
    PrintMessage("epoch " + epochs[checked.failedItem] + ": " + checked.failure);
    return ExitFailed;
  }

  chart::SkyPlan plan;
  try {
    plan = chart::ReadSkyPlan(base);
  } catch (const std::runtime_error& failure) {
    PrintMessage("epoch " + epochs.front() + ": " + MessageNamingFile(failure));
    return ExitFailed;
  }
  // A whole-sky or hemisphere image keeps its background from frame to
  // frame; an SVG is drawn whole, and a view of chosen figures moves with
  // them.
  const bool sameBackground = output.picture != PictureFormat::Svg && FixedView(base);
  const unsigned workers = FrameWorkers(jobs, epochs.size(), size, sameBackground);
  SkyBackground background;
  // Frame i on cr, on the worker numbered worker; the messages of the stars
  // it leaves out.
  auto drawFrame = [&](cairo_t* cr, std::size_t i, unsigned /*worker*/) {
    chart::SkyRequest request = base;
    request.epoch = epochs[i];
    const chart::SkyFigures sky = chart::PlaceSkyFigures(plan, request);
    const std::optional<chart::DateMarks> marks =
        RequestedMarks(request, epochs.front(), epochs.back());
    if (!sameBackground) {
      DrawRequestedChart(cr, request, sky, marks, size);
    } else {
      const chart::ChartView view = RequestedView(request, sky, size);
      const chart::DateMarks* drawn = marks ? &*marks : nullptr;
      background.Draw(cr, view, drawn);
      chart::DrawChartFigures(cr, sky, view,
                              drawn ? DateTitle(request, view) : RequestedTitle(request, view),
                              nullptr, drawn);
    }
    return sky.missing;
  };
  ProgressLine progress(epochs.size(), output.video ? "frames" : "pictures");
  std::vector<std::string> missing;
  if (output.video) {
    VideoLapse lapse;
    lapse.name = pattern;
    lapse.open = openVideo;
    lapse.settings = {*output.video, size.width, size.height, fps};
    lapse.frames = epochs.size();
    lapse.workers = workers;
    lapse.draw = drawFrame;
    lapse.encoded = progress.Counter();
    VideoLapseResult result = RunVideoLapse(lapse);
    if (result.failed) {
      failure = result.frameFailed ? "epoch " + epochs[result.failedFrame] + ": " + result.failure
                                   : result.failure;
    }
    missing = std::move(result.missing);
  } else {
    TimeLapse lapse;
    lapse.frames = epochs.size();
    lapse.workers = workers;
    std::vector<Canvas> canvases(lapse.workers);
    const PictureFormat format = *output.picture;
    lapse.draw = [&](std::size_t i, unsigned worker) {
      Frame frame;
      frame.file = chart::WriteFinishedPicture(
          names[i], format, size.width, size.height,
          [&](cairo_t* cr) { frame.missing = drawFrame(cr, i, worker); },
          format == PictureFormat::Png ? canvases[worker].Get(size) : nullptr);
      return frame;
    };
    lapse.drawn = progress.Counter();
    TimeLapseResult result = RunTimeLapse(lapse);
    if (result.failed) failure = "epoch " + epochs[result.failedFrame] + ": " + result.failure;
    missing = std::move(result.missing);
  }
  if (!failure.empty()) {
    progress.Break();
    PrintMessage(failure);
    return ExitFailed;
  }
  for (const std::string& text : missing) PrintMessage(text);
  return missing.empty() ? ExitCompleted : ExitStarsMissing;
}

int RunChart(const ParsedOptions& options) {
  chart::SkyRequest request = SkyRequestOptions(options, "chart");
  if (options.Has("--from")) request.from = options.ValueOr("--from", "");
  const std::string out = options.ValueOr("--out", "");
  const OutputFormat output = FormatOf(options, out);
  PictureSize size = options.Has("--size") ? ParseSize(options.ValueOr("--size", ""))
                     : request.selection.empty() && !request.date.siderealTime
                         ? PictureSize{1600, 900}
                         : PictureSize{1000, 1000};
  if (output.video) {
    const video::VideoSettings even = video::SettingsFor(*output.video, size.width, size.height, 0);
    size = {even.width, even.height};
  }
  const int fps = FpsOption(options, output.video.has_value());
  const unsigned jobs = JobsOption(options, "chart");
  const std::vector<std::string> epochs = EpochTexts(options, "chart");
  if (request.date.Drawn()) CheckEpochsOfDate(epochs, request.from, "chart");
  if (request.date.poleTrack && epochs.size() < 2 && !request.from) {
    throw UsageError("--pole-track needs --from or several epochs", "chart");
  }
  if (epochs.size() > 1) return RunTimeLapseChart(request, epochs, out, output, size, jobs, fps);
  if (output.video) {
    throw UsageError("a video needs several epochs: --epochs, or --epoch repeated", "chart");
  }
  const PictureFormat format = *output.picture;
  request.epoch = epochs.front();

  try {
    const chart::SkyFigures sky = chart::GatherSkyFigures(request);
    const std::optional<chart::DateMarks> marks =
        RequestedMarks(request, request.from.value_or(request.epoch), request.epoch);
    // "--out -": the picture on stdout, its failures named stdout.
    const bool toStdout = out == "-";
    chart::WritePicture(
        toStdout ? "stdout" : out, format, size.width, size.height,
        [&](cairo_t* cr) { DrawRequestedChart(cr, request, sky, marks, size); },
        toStdout ? STDOUT_FILENO : -1);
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
    "draw the figures on a sky chart (PNG or SVG), or a video of it (WebM, MP4)",
    "Draws the figures at the epoch from the positions that convert writes: the whole\n"
    "sky on a Hammer projection, or with --constellation only those figures on a\n"
    "stereographic projection centred on the mean direction of their stars (at the\n"
    "epoch and along their tracks) and wide enough to hold them all. With several\n"
    "epochs and --out NAME.webm or NAME.mp4, one video whose frames are the pictures\n"
    "at the epochs, in their order.\n",
    {
        {"--epoch", "TEXT", Occurrence::Repeatable,
         std::string("epoch in years (default ") + DefaultEpoch +
             ");\nrepeat it for a picture at each epoch"},
        {"--epochs", "FROM:TO:STEP", Occurrence::Repeatable,
         "a picture at each of the epochs FROM, FROM+STEP, ... up\n"
         "to TO, as convert steps them (no default)"},
        {"--from", "TEXT", Occurrence::Optional,
         "also draw each star's track from this epoch to --epoch,\n"
         "and the figures at this epoch faintly (default: none)"},
        FigureOption(),
        FigureFormatOptionRule(),
        CatalogueOption(),
        FrameOptionRule(),
        LatitudeOptionRule(),
        SiderealTimeOptionRule(),
        EclipticOptionRule(),
        PoleTrackOptionRule(),
        {"--constellation", "LIST", Occurrence::Repeatable,
         "draw only these constellations: an abbreviation (columns\n"
         "1-4 of its figure lines, or the first word with hip; case\n"
         "ignored) or several joined by \",\" such as Ori,UMa;\n"
         "repeatable (default: all)"},
        {"--size", "WxH", Occurrence::Optional,
         "picture size in pixels, each side from " + std::to_string(LeastSide) + " to " +
             std::to_string(LargestSide) +
             "\n(default 1600x900 for the sky, 1000x1000 with\n"
             "--constellation or --sidereal-time)"},
        {"--format", "png|svg|webm|mp4", Occurrence::Optional,
         "the picture's format, or the video's (WebM: VP9; MP4:\n"
         "H.264, whose odd sides are drawn a pixel larger); default:\n"
         "by the --out name's ending; needed with --out -"},
        {"--fps", "N", Occurrence::Optional,
         "a video's frames a second, a whole number from " + std::to_string(LeastFps) + " to " +
             std::to_string(MostFps) + "\n(default 25)"},
        {"--jobs", "N", Occurrence::Optional,
         "pictures of several epochs drawn at once (default: the\n"
         "processors available; at most " +
             std::to_string(MostWorkers) +
             ", and fewer for pictures\nso large that their pixels would pass 1 GB)"},
        {"--out", "FILE", Occurrence::Required,
         "the picture to write, ending in .png or .svg, or - for\n"
         "stdout (required); with several epochs it must hold\n"
         "{epoch}, replaced by each epoch's text, trimmed; every\n"
         "epoch is read as a number before any name is made; or\n"
         "the video of several epochs, ending in .webm or .mp4",
         "FILE.png|FILE.svg|-|VIDEO.webm|VIDEO.mp4"},
    },
    "A segment repeated in a figure is drawn once, and a chart draws at most " +
        std::to_string(chart::MaxChartSegments) +
        "\ndistinct segments (more are refused; the SVG of that many takes about 95 MB).\n"
        "Stars missing from the catalogue are left out and listed on stderr.\n"
        "Exit status: 0 drawn, 3 drawn with stars missing, 1 failed, 2 a usage error.\n",
    RunChart,
};

}  // namespace vazivirire1::cli
