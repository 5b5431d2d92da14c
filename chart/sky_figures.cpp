/*
 * Turns a star catalogue and a figure file into the stars and segments of a chart at one epoch.
 * The catalogue is loaded first, since the figure plan is read against its table. PlaceSkyFigures
 * then carries the plan's stars to the epoch and runs the plan's steps through FigureEmitter,
 * which gathers the chosen figures and gives them up in Result. Placing leaves the plan unchanged,
 * so one plan can be placed at several epochs.
 */
#include "chart/sky_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "catalogue/catalogue_loader.h"
#include "chart/lowered.h"
#include "conversion/epoch.h"
#include "conversion/plan_emitter.h"
#include "conversion/star_carrier.h"

namespace vazivirire1::chart {

namespace {

constexpr std::size_t NotPlaced = static_cast<std::size_t>(-1);

// The plan's steps at one epoch turned into the chosen figures.
class FigureEmitter : public PlanEmitter {
 public:
  // Figures get group numbers in order of first appearance, case ignored: "Ori", "ORI", "UMa"
  // become 0, 0, 1. An empty selection chooses every group.
  FigureEmitter(const SkyPlan& sky, const std::vector<std::string>& selection, double t,
                std::optional<double> tFrom)
      : sky_(sky), t_(t), tFrom_(tFrom), placed_(sky.plan.stars.size(), NotPlaced) {
    std::set<std::string> wanted;
    for (const std::string& abbreviation : selection) wanted.insert(Lowered(abbreviation));
    // The plan's figures that differ in case only are one chart figure.
    std::map<std::string, std::size_t> keys;
    for (const std::string& abbreviation : sky.plan.figures) {
      const std::string key = Lowered(abbreviation);
      // The size is taken before the insertion, so a new key gets the next free number, which is
      // also its index in chosen_.
      const auto [known, added] = keys.try_emplace(key, keys.size());
      if (added) chosen_.push_back(wanted.empty() || wanted.count(key) != 0);
      groups_.push_back(known->second);
    }
    seen_.assign(chosen_.size(), false);
    chartFigure_.assign(chosen_.size(), NotPlaced);
    figures_.withFrom = tFrom.has_value();
  }

  // Stars are placed only here, for segments of chosen figures, so the chart holds no star that
  // its figures do not use.
  void Segment(const FigurePlan& plan, const PlanStep& step, const StarCarrier& stars) override {
    if (!Selects(step.figure)) return;
    const std::size_t first = Star(step.first, stars);
    const std::size_t second = Star(step.second, stars);
    Add(plan.figures[step.figure], groups_[step.figure], first, second);
  }

  void Missing(const FigurePlan& plan, const PlanStep& step) override {
    // This marks the figure as seen as well, so a selected figure whose lines all lack a star is
    // listed as missing stars and not refused by Result as absent.
    if (!Selects(step.figure)) return;
    std::vector<std::string>& missing = figures_.missing;
    std::string text = plan.MissingMessage(step);
    if (std::find(missing.begin(), missing.end(), text) == missing.end()) {
      missing.push_back(std::move(text));
    }
  }

  void Failure(const FigurePlan& plan, const PlanFailure& failure) override {
    // A lenient plan passes over the failure; otherwise the base class deals with it.
    if (!sky_.lenient) PlanEmitter::Failure(plan, failure);
  }

  // Moves the gathered figures out, so the emitter is spent afterwards. A selected name that no
  // step met throws, while an empty selection has nothing to check.
  SkyFigures Result(const std::vector<std::string>& selection) && {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (seen_[groups_[i]]) seen.insert(Lowered(sky_.plan.figures[i]));
    }
    for (const std::string& abbreviation : selection) {
      if (seen.count(Lowered(abbreviation)) == 0) {
        throw std::runtime_error("no figure of " + abbreviation + " in " + sky_.plan.file);
      }
    }
    return std::move(figures_);
  }

 private:
  bool Selects(std::uint32_t figure) {
    const std::size_t group = groups_[figure];
    if (chosen_[group]) seen_[group] = true;
    return chosen_[group];
  }

  // The chart's star of a plan star, placed at its first use.
  std::size_t Star(std::uint32_t index, const StarCarrier& stars) {
    // Segments that meet at a star share one chart star, and its track is computed once.
    if (placed_[index] != NotPlaced) return placed_[index];
    const PlanStar& planned = sky_.plan.stars[index];
    ChartStar star;
    star.hr = planned.hr;
    star.magnitude = Magnitude(planned);
    star.at = {stars.End(index).hours, stars.End(index).degrees};
    if (tFrom_) {
      for (int step = 0; step <= TrackSteps; ++step) {
        // The track runs from the from epoch to the epoch; its ends are the
        // two epochs' own positions.
        const double ti = step == TrackSteps ? t_ : *tFrom_ + (t_ - *tFrom_) * step / TrackSteps;
        // Each point is carried to its own time but in the one frame of stars, so the track lies
        // on the same axes.
        const EndPoint place = CarryStar(*planned.entry, ti, stars.Frame());
        star.track.push_back({place.hours, place.degrees});
      }
      star.from = star.track.front();
    }
    figures_.stars.push_back(std::move(star));
    return placed_[index] = figures_.stars.size() - 1;
  }

  // A plan star's visual magnitude, NaN when the catalogue gives none.
  double Magnitude(const PlanStar& star) const {
    // LoadSkyCatalogue fills either magnitudes, indexed by HR number, or hipStars, searched by the
    // star's number; this choice must match it.
    if (!sky_.hipStars) return sky_.magnitudes[static_cast<std::size_t>(star.hr)];
    const HipStars::Star* found = sky_.hipStars->Find(star.number);
    return found != nullptr ? found->magnitude : std::nan("");
  }

  // A segment that its figure already holds (either way round) is drawn
  // once; past MaxChartSegments the chart is refused, which bounds its
  // memory.
  void Add(const std::string& abbreviation, std::size_t group, std::size_t first,
           std::size_t second) {
    // A chart figure is made at its first segment and takes the spelling used there; held_ grows
    // with it, so both share one index.
    std::size_t& figure = chartFigure_[group];
    if (figure == NotPlaced) {
      figure = figures_.figures.size();
      figures_.figures.push_back({abbreviation, {}});
      held_.emplace_back();
    }
    const auto [low, high] = std::minmax(first, second);
    // The smaller index fills the upper 32 bits: 5 to 3 and 3 to 5 both give 3 * 2^32 + 5. This
    // needs indices below 2^32, which holds as plan stars are numbered in 32 bits.
    if (!held_[figure].insert(std::uint64_t{low} << 32 | high).second) return;
    // Repeats have already returned, so only distinct segments count; exactly MaxChartSegments
    // still passes. The same pair of stars in two figures counts twice.
    if (++distinct_ > MaxChartSegments) {
      throw std::runtime_error("more than " + std::to_string(MaxChartSegments) +
                               " distinct segments to draw: a chart holds at most " +
                               std::to_string(MaxChartSegments));
    }
    figures_.figures[figure].segments.push_back({first, second});
  }

  // Held by reference: the plan must outlive the emitter.
  const SkyPlan& sky_;
  double t_;
  std::optional<double> tFrom_;
  std::vector<std::size_t> placed_;       // each plan star's index in the chart, once placed
  std::vector<std::size_t> groups_;       // each plan figure's abbreviation, case ignored
  std::vector<bool> chosen_;              // by group
  std::vector<bool> seen_;                // by group: met on a segment line
  std::vector<std::size_t> chartFigure_;  // by group, once placed
  std::vector<std::unordered_set<std::uint64_t>> held_;  // each chart figure's segments' stars
  std::size_t distinct_ = 0;                             // segments held in all
  SkyFigures figures_;
};

}  // namespace

void LoadSkyCatalogue(SkyPlan& sky, const std::string& catalogue, FigureForm form) {
  if (form == FigureForm::Hip) sky.hipStars = std::make_unique<HipStars>();
  // A null magnitudes pointer goes with hipStars, so just one source of magnitudes is handed over
  // for filling.
  LoadStarCatalogue(*sky.table, catalogue, sky.hipStars ? nullptr : &sky.magnitudes,
                    sky.hipStars.get());
}

void ReadSkyFigures(SkyPlan& sky, TextFileReader& figure, bool lenient) {
  // Kept in the plan so that placing treats failures as leniently as reading did.
  sky.lenient = lenient;
  sky.plan = ReadFigurePlan(figure, *sky.table, sky.hipStars.get(), {true, lenient});
}

SkyPlan ReadSkyPlan(const SkyRequest& request) {
  TextFileReader figure(request.figure);
  SkyPlan sky;
  LoadSkyCatalogue(sky, request.catalogue, request.figureForm);
  ReadSkyFigures(sky, figure, false);
  return sky;
}

SkyFigures PlaceSkyFigures(const SkyPlan& sky, const std::vector<std::string>& selection, double t,
                           std::optional<double> tFrom, std::optional<double> ofDate) {
  StarCarrier stars;
  stars.Start(t, ofDate);
  // The stars must be carried before the steps are emitted, because the emitter reads their end
  // positions.
  stars.Carry(sky.plan);
  FigureEmitter emitter(sky, selection, t, tFrom);
  EmitSteps(sky.plan, 0, stars, emitter);
  return std::move(emitter).Result(selection);
}

SkyFigures PlaceSkyFigures(const SkyPlan& sky, const SkyRequest& request) {
  const double t = ElapsedYears(request.epoch);
  std::optional<double> tFrom;
  if (request.from) tFrom = ElapsedYears(*request.from);
  // Left empty, this keeps positions on the catalogue's axes.
  std::optional<double> ofDate;
  if (request.date.ofDate) ofDate = EpochYears(request.epoch);
  return PlaceSkyFigures(sky, request.selection, t, tFrom, ofDate);
}

SkyFigures GatherSkyFigures(const SkyRequest& request) {
  return PlaceSkyFigures(ReadSkyPlan(request), request);
}

ChartView FiguresView(const SkyFigures& sky, int width, int height) {
  std::vector<SkyDirection> points;
  for (const ChartStar& star : sky.stars) {
    points.push_back(star.at);
    // Whole tracks are included, so the scale leaves room for the paths and not just for the
    // stars' final places.
    points.insert(points.end(), star.track.begin(), star.track.end());
  }
  return ChartView::Around(points, width, height);
}

}  // namespace vazivirire1::chart
