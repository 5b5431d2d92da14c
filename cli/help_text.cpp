/*
 * Builds the help, usage and version texts from the command table, so a new subcommand or option
 * shows up without a change here. Synopsis serves both the full help of a subcommand and the short
 * usage line. The functions return strings and print nothing.
 */
#include "cli/help_text.h"

#include <algorithm>

#include "cli/commands.h"
#include "cli/exit_status.h"

#ifndef VZV_VERSION
#error "VZV_VERSION must be defined by the build"
#endif

namespace vazivirire1::cli {

namespace {

const std::string Program = ProgramName;

// Option texts start in this column (from 0), after the name and its value.
constexpr std::size_t OptionTextColumn = 25;

// The subcommand and its options, each in brackets unless required; "..."
// after those that may be repeated.
std::string Synopsis(const Command& command) {
  std::string synopsis = Program + " " + command.name;
  for (const OptionRule& rule : command.options) {
    const std::string value = rule.synopsisValue.empty() ? rule.valueName : rule.synopsisValue;
    const std::string option = value.empty() ? rule.name : rule.name + " " + value;
    // There is no default case, so a new Occurrence value needs its own case or its options drop
    // out of the synopsis.
    switch (rule.occurrence) {
      case Occurrence::Optional:
        synopsis += " [" + option + "]";
        break;
      case Occurrence::Repeatable:
        synopsis += " [" + option + "]...";
        break;
      case Occurrence::Required:
        synopsis += " " + option;
        break;
    }
  }
  return synopsis;
}

// "  NAME VALUE", padded to the text column, then the text with each further
// line indented to that column.
std::string OptionLine(const std::string& left, const std::string& text) {
  std::string line = "  " + left;
  // At least two spaces always part the name from its text. "  --epochs FROM:TO:STEP" is 23
  // characters and gets 2 to reach column 25; from 24 characters on, the text starts further right
  // instead.
  line.append(line.size() < OptionTextColumn - 1 ? OptionTextColumn - line.size() : 2, ' ');
  for (const char c : text) {
    line += c;
    if (c == '\n') line.append(OptionTextColumn, ' ');
  }
  return line + "\n";
}

std::string CommandHelp(const Command& command) {
  std::string help = "Usage: " + Synopsis(command) + "\n\n" + command.description + "\n";
  for (const OptionRule& rule : command.options) {
    help += OptionLine(rule.valueName.empty() ? rule.name : rule.name + " " + rule.valueName,
                       rule.help);
  }
  // The flags shared by the subcommands follow the command's own options, with the short name
  // first where there is one.
  for (const FlagRule& flag : CommonFlags()) {
    help += OptionLine(flag.shortName.empty() ? flag.name : flag.shortName + ", " + flag.name,
                       flag.help);
  }
  return help + "\n" + command.epilogue;
}

std::string ProgramHelp() {
  std::string usage = "Usage: " + Program + " [GTK-OPTION]...\n";
  std::string list;
  std::size_t nameWidth = 8;  // "help" and the subcommands' names, then 2 spaces
  for (const Command* command : Commands()) {
    // The width has to be final before any line is listed, hence a loop of its own. It exceeds
    // each name by at least three, so the subtraction in listed cannot wrap. If "convert" is the
    // longest name, the width is 10, with three spaces after it and six after "help".
    nameWidth = std::max(nameWidth, command->name.size() + 3);
  }
  auto listed = [&](const std::string& name, const std::string& summary) {
    list += "  " + name + std::string(nameWidth - name.size(), ' ') + summary + "\n";
  };
  for (const Command* command : Commands()) {
    usage += "       " + Program + " " + command->name + " [OPTION]...";
    for (const OptionRule& rule : command->options) {
      // Required options are spelled out because [OPTION]... alone would suggest the subcommand
      // runs without them.
      if (rule.occurrence == Occurrence::Required) usage += " " + rule.name + " " + rule.valueName;
    }
    usage += "\n";
    listed(command->name, command->summary);
  }
  listed("help", "show the help of a subcommand");
  return usage + "       " + Program + " help [SUBCOMMAND]\n" +  //
         "       " + Program + " --version | -V\n" +
         "\n"
         "Without a subcommand, opens the window (GTK's own options such as --display\n"
         "are understood). The subcommands other than view need no display:\n" +
         list +
         "\n"
         "Exit status: 0 completed, 3 completed with stars missing from the catalogue,\n"
         "1 the run failed, 2 a usage error.\n";
}

}  // namespace

std::string HelpText(const std::string& subcommand) {
  if (subcommand.empty()) return ProgramHelp();
  const Command* command = FindCommand(subcommand);
  // An unknown name gives an empty text, which a caller can tell from real help.
  return command ? CommandHelp(*command) : "";
}

std::string UsageLine(const std::string& subcommand) {
  if (const Command* command = FindCommand(subcommand)) return "Usage: " + Synopsis(*command);
  std::string names;
  // Each name brings its own "|", so the list joins directly to the closing "help".
  for (const Command* command : Commands()) names += command->name + "|";
  return "Usage: " + Program + " [" + names + "help] [OPTION]... (" + Program +
         " --help lists them)";
}

// Program is a std::string, which lets + join the version macro to it.
std::string VersionText() { return Program + " " + VZV_VERSION + "\n"; }

}  // namespace vazivirire1::cli
