#include "chart/sky_figures.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "catalogue/catalogue_loader.h"
#include "catalogue/hip_stars.h"
#include "chart/lowered.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/figure_line.h"
#include "conversion/hip_figure_line.h"
#include "conversion/star_at_epoch.h"
#include "conversion/star_number.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"

namespace vazivirire1::chart {

namespace {

// A star that a segment found, and what the chart needs of it.
struct FoundStar {
  std::int32_t number;  // as the figure file names it: HR or HIP
  std::int32_t hr;
  double magnitude;
  const StarEntry* entry;
};

class Gathering {
 public:
  Gathering(const SkyRequest& request, const StarTable& table, const HipStars& hipStars, double t,
            std::optional<double> tFrom, const std::vector<double>& magnitudes)
      : request_(request),
        table_(table),
        hipStars_(hipStars),
        t_(t),
        tFrom_(tFrom),
        magnitudes_(magnitudes) {
    for (const std::string& abbreviation : request.selection) {
      selection_.push_back(Lowered(abbreviation));
    }
    sky_.withFrom = tFrom.has_value();
  }

  // One segment line of the HR form, read as the conversion run reads it.
  void HrSegment(std::string_view line) {
    const std::string_view abbreviation = FigureAbbreviation(line);
    const bool selected = Selects(abbreviation);
    const SegmentFields fields = SegmentFieldTexts(line);
    EndPoint first;
    EndPoint second;
    if (!StarAtEpoch(fields.first, table_, t_, first)) {
      if (selected) Missing(MissingStarMessage(fields.first));
      return;
    }
    if (!StarAtEpoch(fields.second, table_, t_, second)) {
      if (selected) Missing(MissingStarMessage(fields.second));
      return;
    }
    if (!selected) return;
    Add(abbreviation, HrStar(StarNumber(fields.first)), HrStar(StarNumber(fields.second)));
  }

  // One pair of the HIP form, read as the conversion run reads it.
  void HipSegment(std::string_view abbreviation, std::string_view firstText,
                  std::string_view secondText) {
    const bool selected = Selects(abbreviation);
    const std::int32_t firstNumber = StarNumber(firstText);
    const std::int32_t secondNumber = StarNumber(secondText);
    const HipStars::Star* a = hipStars_.Find(firstNumber);
    const HipStars::Star* b = hipStars_.Find(secondNumber);
    if (a == nullptr) {
      if (selected) Missing(MissingHipStarMessage(firstText));
      return;
    }
    CarryStar(a->entry, t_);  // the first star's overflow comes first
    if (b == nullptr) {
      if (selected) Missing(MissingHipStarMessage(secondText));
      return;
    }
    CarryStar(b->entry, t_);
    if (!selected) return;
    Add(abbreviation, {firstNumber, a->hr, a->magnitude, &a->entry},
        {secondNumber, b->hr, b->magnitude, &b->entry});
  }

  SkyFigures Result() && {
    if (!selection_.empty()) {
      for (const std::string& abbreviation : request_.selection) {
        if (seen_.count(Lowered(abbreviation)) == 0) {
          throw std::runtime_error("no figure of " + abbreviation + " in " + request_.figure);
        }
      }
    }
    return std::move(sky_);
  }

 private:
  bool Selects(std::string_view abbreviation) {
    const bool selected =
        selection_.empty() ||
        std::find(selection_.begin(), selection_.end(), Lowered(abbreviation)) != selection_.end();
    if (selected) seen_.insert(Lowered(abbreviation));
    return selected;
  }

  FoundStar HrStar(std::int32_t hr) const {
    return {hr, hr, magnitudes_[static_cast<std::size_t>(hr)], &table_[hr]};
  }

  void Missing(const std::string& text) {
    if (std::find(sky_.missing.begin(), sky_.missing.end(), text) == sky_.missing.end()) {
      sky_.missing.push_back(text);
    }
  }

  // A segment that its figure already holds (either way round) is drawn
  // once; past MaxChartSegments the chart is refused, which bounds its
  // memory.
  void Add(std::string_view abbreviation, const FoundStar& a, const FoundStar& b) {
    const std::size_t first = Star(a);
    const std::size_t second = Star(b);
    ChartFigure& figure = Figure(std::string(abbreviation));
    const std::size_t figureIndex = static_cast<std::size_t>(&figure - sky_.figures.data());
    const auto [low, high] = std::minmax(first, second);
    if (!segmentsHeld_.insert({figureIndex, low, high}).second) return;
    if (segmentsHeld_.size() > MaxChartSegments) {
      throw std::runtime_error("more than " + std::to_string(MaxChartSegments) +
                               " distinct segments to draw: a chart holds at most " +
                               std::to_string(MaxChartSegments));
    }
    figure.segments.push_back({first, second});
  }

  std::size_t Star(const FoundStar& found) {
    const auto known = starIndex_.find(found.number);
    if (known != starIndex_.end()) return known->second;
    sky_.stars.push_back(PlaceStar(*found.entry, found.hr, found.magnitude, t_, tFrom_));
    starIndex_[found.number] = sky_.stars.size() - 1;
    return sky_.stars.size() - 1;
  }

  ChartFigure& Figure(const std::string& abbreviation) {
    const std::string key = Lowered(abbreviation);
    const auto known = figureIndex_.find(key);
    if (known != figureIndex_.end()) return sky_.figures[known->second];
    sky_.figures.push_back({abbreviation, {}});
    figureIndex_[key] = sky_.figures.size() - 1;
    return sky_.figures.back();
  }

  const SkyRequest& request_;
  const StarTable& table_;
  const HipStars& hipStars_;
  double t_;
  std::optional<double> tFrom_;
  const std::vector<double>& magnitudes_;
  std::vector<std::string> selection_;
  std::map<std::int32_t, std::size_t> starIndex_;  // by the number the file names
  std::map<std::string, std::size_t> figureIndex_;
  std::set<std::string> seen_;  // selected abbreviations met on segment lines
  std::set<std::tuple<std::size_t, std::size_t, std::size_t>> segmentsHeld_;  // figure, stars
  SkyFigures sky_;
};

}  // namespace

ChartStar PlaceStar(const StarEntry& entry, int hr, double magnitude, double t,
                    std::optional<double> tFrom) {
  ChartStar star;
  star.hr = hr;
  star.magnitude = magnitude;
  const EndPoint at = CarryStar(entry, t);
  star.at = {at.hours, at.degrees};
  if (tFrom) {
    for (int step = 0; step <= TrackSteps; ++step) {
      // The track runs from the from epoch to the epoch; its ends are the
      // two epochs' own positions.
      const double ti = step == TrackSteps ? t : *tFrom + (t - *tFrom) * step / TrackSteps;
      const EndPoint place = CarryStar(entry, ti);
      star.track.push_back({place.hours, place.degrees});
    }
    star.from = star.track.front();
  }
  return star;
}

ChartView FiguresView(const SkyFigures& sky, int width, int height) {
  std::vector<SkyDirection> points;
  for (const ChartStar& star : sky.stars) {
    points.push_back(star.at);
    points.insert(points.end(), star.track.begin(), star.track.end());
  }
  return ChartView::Around(points, width, height);
}

namespace {

// Line lineNumber (from 1) of the figure file, as a conversion run reads it.
void GatherLine(Gathering& gathering, const SkyRequest& request, std::string_view line,
                std::int64_t lineNumber) {
  try {
    if (request.figureForm == FigureForm::Hip) {
      ForEachHipPair(
          line, lineNumber == 1,
          [&](std::string_view abbreviation, std::string_view first, std::string_view second) {
            gathering.HipSegment(abbreviation, first, second);
          });
    } else if (KindOfFigureLine(line) == FigureLineKind::Segment) {
      gathering.HrSegment(line);
    }
  } catch (const QuotingFailure& failure) {  // a number or line that does not read
    ThrowInFile(failure, request.figure, lineNumber);
  }
}

// The catalogue, with the magnitudes or the HIP numbers the form needs.
void LoadCatalogue(const SkyRequest& request, StarTable& table, std::vector<double>& magnitudes,
                   HipStars& hipStars) {
  const bool byHip = request.figureForm == FigureForm::Hip;
  LoadStarCatalogue(table, request.catalogue, byHip ? nullptr : &magnitudes,
                    byHip ? &hipStars : nullptr);
}

}  // namespace

SkyFigures GatherSkyFigures(const SkyRequest& request, StarTable& table) {
  // The order of the conversion run: the figure file, the catalogue, the
  // epoch, then the lines.
  TextFileReader figure(request.figure);
  std::vector<double> magnitudes;
  HipStars hipStars;
  LoadCatalogue(request, table, magnitudes, hipStars);
  const double t = ElapsedYears(request.epoch);
  std::optional<double> tFrom;
  if (request.from) tFrom = ElapsedYears(*request.from);
  Gathering gathering(request, table, hipStars, t, tFrom, magnitudes);

  std::string line;
  std::int64_t lineNumber = 0;
  do {
    figure.ReadLine(line);
    GatherLine(gathering, request, line, ++lineNumber);
  } while (!figure.AtEnd());
  figure.Close();
  return std::move(gathering).Result();
}

SkySource ReadSkySource(const SkyRequest& request, StarTable& table) {
  TextFileReader figure(request.figure);
  SkySource source;
  LoadCatalogue(request, table, source.magnitudes, source.hipStars);
  std::string line;
  do {
    figure.ReadLine(line);
    source.lines.append(line);
    source.lineEnds.push_back(source.lines.size());
  } while (!figure.AtEnd());
  figure.Close();
  return source;
}

SkyFigures PlaceSkyFigures(const SkyRequest& request, const SkySource& source,
                           const StarTable& table) {
  const double t = ElapsedYears(request.epoch);
  std::optional<double> tFrom;
  if (request.from) tFrom = ElapsedYears(*request.from);
  Gathering gathering(request, table, source.hipStars, t, tFrom, source.magnitudes);
  const std::string_view lines = source.lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < source.lineEnds.size(); ++i) {
    GatherLine(gathering, request, lines.substr(start, source.lineEnds[i] - start),
               static_cast<std::int64_t>(i) + 1);
    start = source.lineEnds[i];
  }
  return std::move(gathering).Result();
}

}  // namespace vazivirire1::chart
