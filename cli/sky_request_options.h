#pragma once
// What chart and view both read of a sky request: the figure file and its
// form, the catalogue, the constellations and the sky of date.

#include <string>

#include "chart/sky_figures.h"
#include "cli/options.h"

namespace vazivirire1::cli {

// A request with those options, in that order, and no epoch yet; a usage
// error of subcommand as each of their options says.
chart::SkyRequest SkyRequestOptions(const ParsedOptions& options, const std::string& subcommand);

}  // namespace vazivirire1::cli
