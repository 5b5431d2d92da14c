#pragma once
// What an output makes of a figure plan at one epoch: its steps handed over
// in order, each star's overflow failing the step that first needs it.

#include <cstddef>

#include "conversion/figure_plan.h"
#include "conversion/star_carrier.h"

namespace vazivirire1 {

class PlanEmitter {
 public:
  virtual ~PlanEmitter() = default;

  // A segment whose two stars were found, their ends in stars.
  virtual void Segment(const FigurePlan& plan, const PlanStep& step, const StarCarrier& stars) = 0;
  // A star the catalogue lacks (FigurePlan::MissingMessage).
  virtual void Missing(const FigurePlan& plan, const PlanStep& step) = 0;
  // A line at fault, or the file stopped reading: by default the failure,
  // tied to the figure file (and its line).
  virtual void Failure(const FigurePlan& plan, const PlanFailure& failure);
};

// Hands the plan's steps from from on to emitter, in order; stars holds the
// plan's stars carried to the epoch.
void EmitSteps(const FigurePlan& plan, std::size_t from, const StarCarrier& stars,
               PlanEmitter& emitter);

}  // namespace vazivirire1
