#pragma once
// "constellation-lines chart": the figures drawn on a sky chart.

#include "cli/command.h"

namespace vazivirire1::cli {

extern const Command ChartCommand;

}  // namespace vazivirire1::cli
