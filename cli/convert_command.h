#pragma once
// "constellation-lines convert": the window's run from the command line,
// at one epoch or a series of them.

#include <string>
#include <vector>

#include "cli/options.h"

namespace vazivirire1::cli {

extern const std::vector<OptionRule> ConvertOptions;

// Runs the parsed options; throws UsageError before anything is read or
// written when they do not make a run.
int RunConvertCommand(const ParsedOptions& options);

}  // namespace vazivirire1::cli
