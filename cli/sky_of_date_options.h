#pragma once
// --frame, --latitude, --sidereal-time, --ecliptic and --pole-track: the sky
// of date, read and checked before any file is touched.

#include <optional>
#include <string>
#include <vector>

#include "chart/sky_of_date.h"
#include "cli/options.h"

namespace vazivirire1::cli {

OptionRule FrameOptionRule();
OptionRule LatitudeOptionRule();
OptionRule SiderealTimeOptionRule();
OptionRule EclipticOptionRule();
OptionRule PoleTrackOptionRule();

// --frame: true for date, false for catalogue (the default); a usage error
// of subcommand otherwise.
bool FrameOfDateOption(const ParsedOptions& options, const std::string& subcommand);

// The options of those rules that subcommand has; a usage error of it for
// a frame other than catalogue or date, a latitude outside [-90, 90] or a
// sidereal time outside [0, 24) or that does not read as a number, a
// latitude with --frame catalogue, and a sidereal time without a latitude.
// A latitude puts the chart on the axes of date.
chart::SkyOfDate SkyOfDateOptions(const ParsedOptions& options, const std::string& subcommand);

// Each of epochs, and from, within the range the frame of date is known
// in; a usage error of subcommand naming the first beyond it. An epoch that
// does not read is left to the run, which says so.
void CheckEpochsOfDate(const std::vector<std::string>& epochs,
                       const std::optional<std::string>& from, const std::string& subcommand);

}  // namespace vazivirire1::cli
