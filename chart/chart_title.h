#pragma once
// The title written at the top of a chart.

#include <string>

#include "chart/sky_figures.h"

namespace vazivirire1::chart {

// "Constellation figures", or the selection's names ("Ori and UMa"), at the
// epoch, and how the from epoch shows.
std::string ChartTitle(const SkyRequest& request);

}  // namespace vazivirire1::chart
