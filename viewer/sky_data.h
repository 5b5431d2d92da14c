#pragma once
// What the sky viewer reads once: the catalogue and the figure file's plan,
// so that any epoch is drawn without reading a file again. A line or a star
// that cannot be used is set aside with its message, and the rest is kept.

#include <string>
#include <vector>

#include "chart/sky_figures.h"
#include "conversion/figure_form.h"

namespace vazivirire1::viewer {

struct SkyData {
  chart::SkyPlan sky;  // lenient: a line at fault is left out
  // The messages of what could not be used: the figure file or catalogue
  // that did not read, a line whose star number does not read, each missing
  // star once.
  std::vector<std::string> problems;
};

// Opens the figure file, loads the catalogue, then reads the lines. Never
// throws for the files' content or absence: a failure becomes a
// problem, and what was read before it stays.
SkyData LoadSkyData(const std::string& figureName, const std::string& catalogueName,
                    FigureForm figureForm = FigureForm::Hr);

// The abbreviations of selection that no segment whose two stars are found
// carries.
std::vector<std::string> UnknownFigures(const SkyData& data,
                                        const std::vector<std::string>& selection);

}  // namespace vazivirire1::viewer
