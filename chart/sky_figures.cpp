#include "chart/sky_figures.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "conversion/epoch.h"
#include "conversion/error_log.h"
#include "conversion/figure_line.h"
#include "conversion/star_at_epoch.h"
#include "conversion/star_number.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"

namespace vazivirire1::chart {

namespace {

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

class Gathering {
 public:
  Gathering(const SkyRequest& request, const StarTable& table, double t,
            std::optional<double> tFrom, std::vector<double> magnitudes)
      : request_(request), table_(table), t_(t), tFrom_(tFrom), magnitudes_(std::move(magnitudes)) {
    for (const std::string& abbreviation : request.selection) {
      selection_.push_back(Lowered(abbreviation));
    }
    sky_.withFrom = tFrom.has_value();
  }

  // One segment line, read as the conversion run reads it.
  void Segment(std::string_view line) {
    const std::string abbreviation(TrimControls(ColumnText(line, 1, 4)));
    const bool selected =
        selection_.empty() ||
        std::find(selection_.begin(), selection_.end(), Lowered(abbreviation)) != selection_.end();
    if (selected) seen_.insert(Lowered(abbreviation));
    const SegmentFields fields = SegmentFieldTexts(line);
    EndPoint first;
    EndPoint second;
    if (!StarAtEpoch(fields.first, table_, t_, first)) {
      if (selected) Missing(fields.first);
      return;
    }
    if (!StarAtEpoch(fields.second, table_, t_, second)) {
      if (selected) Missing(fields.second);
      return;
    }
    if (!selected) return;
    const std::size_t a = Star(fields.first);
    const std::size_t b = Star(fields.second);
    Figure(abbreviation).segments.push_back({a, b});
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
  void Missing(std::string_view fieldText) {
    const std::string text = MissingStarMessage(fieldText);
    if (std::find(sky_.missing.begin(), sky_.missing.end(), text) == sky_.missing.end()) {
      sky_.missing.push_back(text);
    }
  }

  std::size_t Star(std::string_view fieldText) {
    const int hr = StarNumber(fieldText);
    const auto known = starIndex_.find(hr);
    if (known != starIndex_.end()) return known->second;
    ChartStar star =
        PlaceStar(fieldText, magnitudes_[static_cast<std::size_t>(hr)], table_, t_, tFrom_);
    sky_.stars.push_back(std::move(star));
    starIndex_[hr] = sky_.stars.size() - 1;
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
  double t_;
  std::optional<double> tFrom_;
  std::vector<double> magnitudes_;
  std::vector<std::string> selection_;
  std::map<int, std::size_t> starIndex_;
  std::map<std::string, std::size_t> figureIndex_;
  std::set<std::string> seen_;  // selected abbreviations met on segment lines
  SkyFigures sky_;
};

}  // namespace

ChartStar PlaceStar(std::string_view fieldText, double magnitude, const StarTable& table, double t,
                    std::optional<double> tFrom) {
  ChartStar star;
  star.hr = StarNumber(fieldText);
  star.magnitude = magnitude;
  EndPoint at;
  if (!StarAtEpoch(fieldText, table, t, at)) throw std::logic_error("PlaceStar: a missing star");
  star.at = {at.hours, at.degrees};
  if (tFrom) {
    for (int step = 0; step <= TrackSteps; ++step) {
      // The track runs from the from epoch to the epoch; its ends are the
      // two epochs' own positions.
      const double ti = step == TrackSteps ? t : *tFrom + (t - *tFrom) * step / TrackSteps;
      EndPoint place;
      StarAtEpoch(fieldText, table, ti, place);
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

SkyFigures GatherSkyFigures(const SkyRequest& request, StarTable& table) {
  // The order of the conversion run: the figure file, the catalogue, the
  // epoch, then the lines.
  TextFileReader figure(request.figure);
  std::vector<double> magnitudes;
  LoadStarCatalogue(table, request.catalogue, &magnitudes);
  const double t = ElapsedYears(request.epoch);
  std::optional<double> tFrom;
  if (request.from) tFrom = ElapsedYears(*request.from);
  Gathering gathering(request, table, t, tFrom, std::move(magnitudes));

  std::string line;
  std::int64_t lineNumber = 0;
  do {
    figure.ReadLine(line);
    ++lineNumber;
    if (KindOfFigureLine(line) != FigureLineKind::Segment) continue;
    try {
      gathering.Segment(line);
    } catch (const QuotingFailure& failure) {  // a star number that does not read
      ThrowInFile(failure, request.figure, lineNumber);
    }
  } while (!figure.AtEnd());
  figure.Close();
  return std::move(gathering).Result();
}

}  // namespace vazivirire1::chart
