/*
 * Reads a subcommand's arguments in one pass from left to right. ParseOptions tries each argument
 * first as a common flag and then as an option of the rules table; the first mistake ends the pass
 * with a UsageError that carries the subcommand. Required options are looked for after the pass,
 * because a help or version flag may come last and excuses them. The result keeps command-line
 * order, and ValueOr and Has search it by name.
 */
#include "cli/options.h"

#include <algorithm>

#include "cli/usage_error.h"

namespace vazivirire1::cli {

std::string ParsedOptions::ValueOr(const std::string& name, const std::string& fallback) const {
  // The first match wins, so for a repeatable option this gives just the earliest value; callers
  // wanting the others walk given themselves.
  for (const GivenOption& option : given) {
    if (option.name == name) return option.value;
  }
  return fallback;
}

bool ParsedOptions::Has(const std::string& name) const {
  return std::any_of(given.begin(), given.end(),
                     [&](const GivenOption& option) { return option.name == name; });
}

const std::vector<FlagRule>& CommonFlags() {
  static const std::vector<FlagRule> flags = {
      {Flag::Help, "-h", "--help", "show this help"},
      {Flag::Version, "-V", "--version", "show the program's version"},
      {Flag::EndOfOptions, "", "--", "end of the options (no argument after it is one)"},
  };
  return flags;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args,
                           const std::vector<OptionRule>& rules, const std::string& subcommand) {
  ParsedOptions parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto flag =
        std::find_if(CommonFlags().begin(), CommonFlags().end(),
                     [&](const FlagRule& f) { return arg == f.name || arg == f.shortName; });
    // After "--" even "-h" falls through to the error below. A value taken by the option before it
    // never gets here: in "--epoch --help" the second word is the epoch.
    if (!optionsEnded && flag != CommonFlags().end()) {
      if (flag->flag == Flag::Help) parsed.help = true;
      if (flag->flag == Flag::Version) parsed.version = true;
      if (flag->flag == Flag::EndOfOptions) optionsEnded = true;
      continue;
    }
    if (optionsEnded || arg.rfind("--", 0) != 0) {
      throw UsageError("unexpected argument '" + arg + "'", subcommand);
    }
    // Splits at the first "=", so "--figure=a=b" gives the value "a=b". Without one, find returns
    // npos and substr keeps the whole argument as the name.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const OptionRule& r) { return r.name == name; });
    if (rule == rules.end()) throw UsageError("unknown option '" + name + "'", subcommand);
    std::string value;
    if (rule->valueName.empty()) {
      if (equals != std::string::npos) {
        throw UsageError("option '" + name + "' takes no value", subcommand);
      }
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Advancing i consumes the value, so the loop does not read it again as an argument.
      value = args[++i];
    } else {
      throw UsageError("option '" + name + "' needs a value", subcommand);
    }
    if (rule->occurrence != Occurrence::Repeatable && parsed.Has(name)) {
      throw UsageError("option '" + name + "' given twice", subcommand);
    }
    parsed.given.push_back({name, value});
  }
  for (const OptionRule& rule : rules) {
    if (!parsed.help && !parsed.version && rule.occurrence == Occurrence::Required &&
        !parsed.Has(rule.name)) {
      throw UsageError("option '" + rule.name + "' is required", subcommand);
    }
  }
  return parsed;
}

}  // namespace vazivirire1::cli
