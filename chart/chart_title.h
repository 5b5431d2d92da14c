#pragma once
// The title written at the top of a chart.

#include <functional>
#include <string>

#include "chart/sky_figures.h"

namespace vazivirire1::chart {

// "Constellation figures", or the selection's names ("Ori and UMa"), at the
// epoch, and how the from epoch shows.
std::string ChartTitle(const SkyRequest& request);

// The same with as many of the names as fits allows, the rest counted
// ("Ori, UMa, Cas and 12 more"); at least one name.
std::string ChartTitle(const SkyRequest& request,
                       const std::function<bool(const std::string&)>& fits);

}  // namespace vazivirire1::chart
