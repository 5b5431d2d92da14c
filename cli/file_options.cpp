/*
 * Builds the rules of the two input file options, with help that quotes the default constants, so
 * that subcommands sharing them show the same text.
 */
#include "cli/file_options.h"

#include <string>

#include "conversion/defaults.h"

namespace vazivirire1::cli {

OptionRule FigureOption() {
  return {"--figure", "FILE", Occurrence::Optional,
          std::string("figure file to read (default ") + DefaultFigureFile + ")"};
}

OptionRule CatalogueOption() {
  return {"--catalogue", "FILE", Occurrence::Optional,
          std::string("star catalogue to read (default ") + DefaultCatalogueFile + ")"};
}

}  // namespace vazivirire1::cli
