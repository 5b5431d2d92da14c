#pragma once
// The options that name the input files, the same for convert, chart and
// view: --figure and --catalogue, with their defaults.

#include "cli/options.h"

namespace vazivirire1::cli {

OptionRule FigureOption();
OptionRule CatalogueOption();

}  // namespace vazivirire1::cli
