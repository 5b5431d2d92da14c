/*
 * Walks a plan's steps in order and hands each to the emitter's method for its kind, checking the
 * stars it needs beforehand.
 */
#include "conversion/plan_emitter.h"

#include "files/file_failure.h"

namespace vazivirire1 {

void PlanEmitter::Failure(const FigurePlan& plan, const PlanFailure& failure) {
  throw FileFailure(failure.message, plan.file, failure.line);
}

void EmitSteps(const FigurePlan& plan, std::size_t from, const StarCarrier& stars,
               PlanEmitter& emitter) {
  for (std::size_t i = from; i < plan.steps.size(); ++i) {
    const PlanStep& step = plan.steps[i];
    // Comes before the switch so that a fault of the first star precedes the report of a missing
    // second one.
    if (step.first != NoStar) stars.Check(step.first);
    switch (step.kind) {
      case PlanStep::Kind::Segment:
        stars.Check(step.second);
        emitter.Segment(plan, step, stars);
        break;
      case PlanStep::Kind::Missing:
        emitter.Missing(plan, step);
        break;
      case PlanStep::Kind::Failure:
        // The default Failure throws and ends the walk; after an override that returns, the next
        // step follows.
        emitter.Failure(plan, plan.failures[step.text]);
        break;
    }
  }
}

}  // namespace vazivirire1
