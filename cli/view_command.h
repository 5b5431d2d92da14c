#pragma once
// "constellation-lines view": the sky viewer's window. The command line reads
// its options; the window itself is opened by the program that links it in.

#include <string>
#include <vector>

#include "cli/command.h"
#include "conversion/figure_form.h"

namespace vazivirire1::cli {

extern const Command ViewCommand;

struct ViewRequest {
  std::string figure;
  FigureForm figureForm = FigureForm::Hr;
  std::string catalogue;
  std::string epoch;
  std::vector<std::string> selection;  // the constellation view's figures; empty: the whole sky
};

// Opens the viewer and returns the exit status once it is closed.
using ViewerOpener = int (*)(const ViewRequest& request);

// Set by the program that has the viewer; without one, "view" fails.
void SetViewerOpener(ViewerOpener opener);

}  // namespace vazivirire1::cli
