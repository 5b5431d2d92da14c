#pragma once
// The subcommands, in the order the program's help lists them.

#include <string>
#include <vector>

#include "cli/command.h"

namespace vazivirire1::cli {

const std::vector<const Command*>& Commands();

// The subcommand of that name, or nullptr.
const Command* FindCommand(const std::string& name);

}  // namespace vazivirire1::cli
