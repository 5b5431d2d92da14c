#pragma once
// Options of a subcommand: "--name VALUE" or "--name=VALUE", every one with a
// value, which is taken as it stands (so "--epoch -100000" works). "--help"
// and "-h" ask for the subcommand's help. A subcommand's table of rules is
// also what its help prints.

#include <string>
#include <utility>
#include <vector>

namespace vazivirire1::cli {

enum class Occurrence { Optional, Repeatable, Required };

struct OptionRule {
  OptionRule(std::string name, std::string valueName, Occurrence occurrence, std::string help,
             std::string synopsisValue = "")
      : name(std::move(name)),
        valueName(std::move(valueName)),
        occurrence(occurrence),
        help(std::move(help)),
        synopsisValue(std::move(synopsisValue)) {}

  std::string name;       // with its leading "--"
  std::string valueName;  // what the help shows after the name: "FILE", "TEXT"
  Occurrence occurrence;
  std::string help;           // the help's text; each "\n" starts an indented line
  std::string synopsisValue;  // the value in the synopsis, when not valueName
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
// value, a non-repeatable option given twice, an argument that is no option,
// or, unless help is asked for, a required option left out.
ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<OptionRule>& rules, const std::string& subcommand);

}  // namespace vazivirire1::cli
