#pragma once
// What "--help", "help SUBCOMMAND" and "--version" print, and the one-line
// usage hint after a usage error.

#include <string>

namespace vazivirire1::cli {

// The help of subcommand ("" for the program); empty for an unknown one.
std::string HelpText(const std::string& subcommand);

// "Usage: ..." for subcommand ("" for the program), one line.
std::string UsageLine(const std::string& subcommand);

std::string VersionText();

}  // namespace vazivirire1::cli
