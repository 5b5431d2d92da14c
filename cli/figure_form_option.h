#pragma once
// --figure-format, shared by convert, chart and view.

#include <string>

#include "cli/options.h"
#include "conversion/conversion_run.h"

namespace vazivirire1::cli {

// The rule of --figure-format, with its help.
OptionRule FigureFormatOptionRule();

// "hr" (the default) or "hip"; a usage error of subcommand otherwise.
FigureForm FigureFormOption(const ParsedOptions& options, const std::string& subcommand);

}  // namespace vazivirire1::cli
