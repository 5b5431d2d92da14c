/*
 * Fills a chart::SkyRequest from the parsed options, with default files where none are named. The
 * helpers throw on a bad value, so their order decides which of several mistakes the user hears
 * about first.
 */
#include "cli/sky_request_options.h"

#include "cli/constellation_option.h"
#include "cli/figure_form_option.h"
#include "cli/sky_of_date_options.h"
#include "conversion/defaults.h"

namespace vazivirire1::cli {

chart::SkyRequest SkyRequestOptions(const ParsedOptions& options, const std::string& subcommand) {
  chart::SkyRequest request;
  request.figure = options.ValueOr("--figure", DefaultFigureFile);
  request.figureForm = FigureFormOption(options, subcommand);
  request.catalogue = options.ValueOr("--catalogue", DefaultCatalogueFile);
  request.selection = ConstellationSelection(options, subcommand);
  request.date = SkyOfDateOptions(options, subcommand);
  return request;
}

}  // namespace vazivirire1::cli
