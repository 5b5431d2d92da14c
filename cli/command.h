#pragma once
// A subcommand as the command line knows it: its name, what its help says,
// its options and what runs it. Each subcommand defines one; cli/commands.cpp
// lists them.

#include <string>
#include <vector>

#include "cli/options.h"

namespace vazivirire1::cli {

struct Command {
  std::string name;
  std::string summary;      // its line in the program's help
  std::string description;  // its help, between the usage line and the options
  std::vector<OptionRule> options;
  std::string epilogue;  // its help, after the options
  // Runs the parsed options and returns the exit status; throws UsageError
  // before anything is read or written when they do not make a run.
  int (*run)(const ParsedOptions& options);
};

}  // namespace vazivirire1::cli
