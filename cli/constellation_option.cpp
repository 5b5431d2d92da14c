/*
 * Flattens the --constellation values of a parsed command line into one list of abbreviations,
 * keeping duplicates and leaving unknown names to the caller.
 */
#include "cli/constellation_option.h"

#include "cli/usage_error.h"

namespace vazivirire1::cli {

std::vector<std::string> ConstellationSelection(const ParsedOptions& options,
                                                const std::string& subcommand) {
  std::vector<std::string> selection;
  for (const GivenOption& option : options.given) {
    if (option.name != "--constellation") continue;
    std::size_t at = 0;
    for (;;) {
      const std::size_t comma = option.value.find(',', at);
      // Without a further comma the count is far too large, and substr stops at the end of the
      // value.
      const std::string abbreviation = option.value.substr(at, comma - at);
      // Met by an empty value and by a leading, trailing or doubled comma: "Ori,,Lyr" fails at its
      // second piece.
      if (abbreviation.empty()) {
        throw UsageError("--constellation needs an abbreviation", subcommand);
      }
      selection.push_back(abbreviation);
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  return selection;
}

}  // namespace vazivirire1::cli
