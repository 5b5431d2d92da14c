/*
 * Keeps the single table of subcommands, walked by the lookup here and by the help's listings, so
 * an entry added to it reaches them both.
 */
#include "cli/commands.h"

#include "cli/chart_command.h"
#include "cli/convert_command.h"
#include "cli/view_command.h"

namespace vazivirire1::cli {

const std::vector<const Command*>& Commands() {
  // Only addresses are stored, so the table can be built before the Command objects themselves are
  // initialised.
  static const std::vector<const Command*> commands = {&ConvertCommand, &ChartCommand,
                                                       &ViewCommand};
  return commands;
}

const Command* FindCommand(const std::string& name) {
  for (const Command* command : Commands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

}  // namespace vazivirire1::cli
