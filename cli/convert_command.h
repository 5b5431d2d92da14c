#pragma once
// "constellation-lines convert": the window's run from the command line,
// at one epoch or a series of them.

#include "cli/command.h"

namespace vazivirire1::cli {

extern const Command ConvertCommand;

}  // namespace vazivirire1::cli
