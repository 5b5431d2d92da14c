#pragma once
// "constellation-lines view": the sky viewer's window. The command line reads
// its options; the window itself is opened by the program that links it in.

#include "chart/sky_figures.h"
#include "cli/command.h"

namespace vazivirire1::cli {

extern const Command ViewCommand;

// Opens the viewer on the chart of the request (its selection the
// constellation view's figures; empty: the whole sky) and returns the exit
// status once it is closed.
using ViewerOpener = int (*)(const chart::SkyRequest& request);

// Set by the program that has the viewer; without one, "view" fails.
void SetViewerOpener(ViewerOpener opener);

}  // namespace vazivirire1::cli
