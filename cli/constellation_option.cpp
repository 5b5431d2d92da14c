/*
 * Gathers the values of every --constellation into one flat list, splitting each value separately
 * and refusing the call when one does not split.
 */
#include "cli/constellation_option.h"

#include "chart/constellation_list.h"
#include "cli/usage_error.h"

namespace vazivirire1::cli {

std::vector<std::string> ConstellationSelection(const ParsedOptions& options,
                                                const std::string& subcommand) {
  std::vector<std::string> selection;
  for (const GivenOption& option : options.given) {
    if (option.name != "--constellation") continue;
    const std::optional<std::vector<std::string>> list =
        chart::SplitConstellationList(option.value);
    if (!list) throw UsageError("--constellation needs an abbreviation", subcommand);
    // Repeated abbreviations are kept, and the list stays empty without the option.
    selection.insert(selection.end(), list->begin(), list->end());
  }
  return selection;
}

}  // namespace vazivirire1::cli
