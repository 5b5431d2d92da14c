/*
 * Loads a figure file and a star catalogue into one plan and turns what went wrong into readable
 * problems instead of exceptions. LoadSkyData fills the plan and collects the messages from its
 * steps; UnknownFigures later looks through the same steps for the figures that a selection can
 * really show.
 */
#include "viewer/sky_data.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "chart/lowered.h"
#include "files/text_file_reader.h"

namespace vazivirire1::viewer {

SkyData LoadSkyData(const std::string& figureName, const std::string& catalogueName,
                    FigureForm figureForm) {
  SkyData data;
  // The order of a conversion run: the figure file, then the catalogue.
  std::unique_ptr<TextFileReader> figure;
  // A figure file that does not open ends the load here, before the catalogue is looked at.
  try {
    figure = std::make_unique<TextFileReader>(figureName);
  } catch (const std::runtime_error& failure) {
    data.problems.push_back(figureName + ": " + failure.what());
    return data;
  }
  try {
    chart::LoadSkyCatalogue(data.sky, catalogueName, figureForm);
  } catch (const std::runtime_error& failure) {
    // Drops whatever a failed load left behind, so that the caller gets an empty plan.
    data.sky = chart::SkyPlan();
    data.problems.push_back(catalogueName + ": " + failure.what());
    return data;
  }
  chart::ReadSkyFigures(data.sky, *figure, true);
  const FigurePlan& plan = data.sky.plan;
  for (const PlanStep& step : plan.steps) {
    std::string problem;
    if (step.kind == PlanStep::Kind::Missing) {
      problem = plan.MissingMessage(step);
    } else if (step.kind == PlanStep::Kind::Failure) {
      const PlanFailure& failure = plan.failures[step.text];
      // A failure without a line number above 0 is reported against the file as a whole.
      problem = figureName + (failure.line > 0 ? ", line " + std::to_string(failure.line) : "") +
                ": " + failure.message;
    } else {
      continue;
    }
    // Compares the finished texts: a star missing from two segments gives the same message twice
    // and is listed once, at its first place.
    if (std::find(data.problems.begin(), data.problems.end(), problem) == data.problems.end()) {
      data.problems.push_back(std::move(problem));
    }
  }
  return data;
}

std::vector<std::string> UnknownFigures(const SkyData& data,
                                        const std::vector<std::string>& selection) {
  std::set<std::string> carried;
  const FigurePlan& plan = data.sky.plan;
  for (const PlanStep& step : plan.steps) {
    // Only drawable segments count, so a figure whose stars are all missing is still unknown. Both
    // sides are lowered to compare, but the answer keeps the selection's spelling and order.
    if (step.kind == PlanStep::Kind::Segment)
      carried.insert(chart::Lowered(plan.figures[step.figure]));
  }
  std::vector<std::string> unknown;
  for (const std::string& abbreviation : selection) {
    if (carried.count(chart::Lowered(abbreviation)) == 0) unknown.push_back(abbreviation);
  }
  return unknown;
}

}  // namespace vazivirire1::viewer
