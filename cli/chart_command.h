#pragma once
// "constellation-lines chart": the figures drawn on a sky chart.

#include <vector>

#include "cli/options.h"

namespace vazivirire1::cli {

extern const std::vector<OptionRule> ChartOptions;

// Runs the parsed options; throws UsageError before anything is read or
// written when they do not make a chart.
int RunChartCommand(const ParsedOptions& options);

}  // namespace vazivirire1::cli
