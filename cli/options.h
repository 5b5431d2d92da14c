#pragma once
// Options of a subcommand: "--name VALUE" or "--name=VALUE", every one with a
// value, which is taken as it stands (so "--epoch -100000" works). "--help"
// and "-h" ask for the subcommand's help.

#include <string>
#include <vector>

namespace vazivirire1::cli {

struct OptionRule {
  std::string name;  // with its leading "--"
  bool repeatable = false;
};

struct GivenOption {
  std::string name;
  std::string value;
};

struct ParsedOptions {
  bool help = false;
  std::vector<GivenOption> given;  // in the order of the command line

  // The value of a non-repeatable option, or fallback when not given.
  std::string ValueOr(const std::string& name, const std::string& fallback) const;
  bool Has(const std::string& name) const;
};

// Throws UsageError (naming subcommand) for an unknown option, a missing
// value, a non-repeatable option given twice, or an argument that is no
// option.
ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<OptionRule>& rules, const std::string& subcommand);

}  // namespace vazivirire1::cli
