#pragma once
// A model of what a conversion run makes of a figure file: the line kinds,
// the star-number fields and the integer rule, missing stars, the pass
// structure, and the order in which a failure ends the run.

#include <cstdint>
#include <functional>
#include <string>

namespace vazivirire1::fuzzing {

struct FigureExpectation {
  std::string lineFile;
  std::string errorLog;
  std::string message;  // of the failure, as what() gives it; empty when the run completes
  int pumps = 1;        // once after clearing the status, then once per pass
};

// The text "%8.5f %8.4f" of the star hr at the epoch, in half; false when the
// star is missing. May throw std::runtime_error, which ends the run.
using StarEnd = std::function<bool(std::int32_t hr, std::string& half)>;

// What a run whose catalogue and epoch read must write for figure.
FigureExpectation ModelFigure(const std::string& figure, const StarEnd& end);

}  // namespace vazivirire1::fuzzing
