#pragma once
// The command line: subcommands that run without GTK and without a display.

namespace vazivirire1::cli {

// True when the arguments name a subcommand (or help or version) rather than
// only GTK's own options for the window: the first argument is a word, or
// "--help", "-h", "--version" or "-V".
bool IsCommandLine(int argc, const char* const* argv);

// Runs the command line and returns the exit status.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace vazivirire1::cli
