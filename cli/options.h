#pragma once
// Options of a subcommand: "--name VALUE" or "--name=VALUE", the value taken
// as it stands (so "--epoch -100000" works), or a switch "--name" of a rule
// without a value name; and the
// flags every subcommand takes: "--help" or "-h" for its help, "--version"
// or "-V" for the program's version, "--" to end the options. A subcommand's
// table of rules is also what its help prints.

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
  std::string valueName;  // what the help shows after the name: "FILE", "TEXT";
                          // empty for a switch, which takes no value
  Occurrence occurrence;
  std::string help;           // the help's text; each "\n" starts an indented line
  std::string synopsisValue;  // the value in the synopsis, when not valueName
};

// The flags of every subcommand, which take no value.
enum class Flag { Help, Version, EndOfOptions };

struct FlagRule {
  Flag flag;
  std::string shortName;  // "-h", or empty
  std::string name;       // "--help"
  std::string help;
};

// "-h, --help", "-V, --version" and "--", in the order the help lists them.
const std::vector<FlagRule>& CommonFlags();

struct GivenOption {
  std::string name;
  std::string value;  // empty for a switch
};

struct ParsedOptions {
  bool help = false;
  bool version = false;
  std::vector<GivenOption> given;  // in the order of the command line

  // The value of a non-repeatable option, or fallback when not given.
  std::string ValueOr(const std::string& name, const std::string& fallback) const;
  bool Has(const std::string& name) const;
};

// Throws UsageError (naming subcommand) for an unknown option, a missing
// value, a value given to a switch, a non-repeatable option given twice, an argument that is no
// option (after "--" every argument is taken as none, and no subcommand takes one), or, unless help
// or the version is asked for, a required option left out.
ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<OptionRule>& rules, const std::string& subcommand);

}  // namespace vazivirire1::cli
