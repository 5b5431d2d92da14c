/*
 * Defines --figure-format once for the subcommands that share it: the rule with its help, and the
 * reading of its value.
 */
#include "cli/figure_form_option.h"

#include "cli/usage_error.h"

namespace vazivirire1::cli {

OptionRule FigureFormatOptionRule() {
  return {"--figure-format", "FORM", Occurrence::Optional,
          "hr: stars by HR number in columns 6-10 and 13-17 (the\n"
          "default); hip: by Hipparcos number, each line an\n"
          "abbreviation, a segment count and that many pairs",
          "hr|hip"};
}

FigureForm FigureFormOption(const ParsedOptions& options, const std::string& subcommand) {
  // The default "hr" is also written in the rule's help and must be changed in both places.
  // Matching is exact, so "HR" is refused.
  const std::string form = options.ValueOr("--figure-format", "hr");
  if (form == "hr") return FigureForm::Hr;
  if (form == "hip") return FigureForm::Hip;
  throw UsageError("bad value '" + form + "' for --figure-format: expected hr or hip", subcommand);
}

}  // namespace vazivirire1::cli
