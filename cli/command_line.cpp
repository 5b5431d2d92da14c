/*
 * Runs the program once from its argument vector and turns the outcome into an exit status.
 * RunCommandLine takes the first argument as the subcommand and passes the rest to RunSubcommand,
 * which prints help or the version, or finds the Command, parses its options and runs it. Errors
 * travel up as exceptions and are reported in RunCommandLine alone.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/help_text.h"
#include "cli/messages.h"
#include "cli/usage_error.h"
#include "files/file_failure.h"

namespace vazivirire1::cli {

namespace {

int PrintHelp(const std::string& subcommand) {
  std::fputs(HelpText(subcommand).c_str(), stdout);
  return ExitCompleted;
}

int RunSubcommand(const std::string& subcommand, const std::vector<std::string>& args) {
  if (subcommand == "--help" || subcommand == "-h") {
    if (!args.empty()) throw UsageError("unexpected argument '" + args[0] + "'");
    return PrintHelp("");
  }
  if (subcommand == "--version" || subcommand == "-V") {
    if (!args.empty()) throw UsageError("unexpected argument '" + args[0] + "'");
    std::fputs(VersionText().c_str(), stdout);
    return ExitCompleted;
  }
  if (subcommand == "help") {
    // One topic is allowed, so the second argument is the first unexpected one.
    if (args.size() > 1) throw UsageError("unexpected argument '" + args[1] + "'");
    const std::string topic = args.empty() ? "" : args[0];
    // An empty help text marks an unknown topic. Testing it here gives a usage error instead of
    // printing nothing with a status of success.
    if (HelpText(topic).empty()) throw UsageError("no such subcommand '" + topic + "'");
    return PrintHelp(topic);
  }
  if (const Command* command = FindCommand(subcommand)) {
    const ParsedOptions options = ParseOptions(args, command->options, subcommand);
    // Help and version are answered before run is called, so asking for them draws or writes no
    // files.
    if (options.help) return PrintHelp(subcommand);
    if (options.version) {
      std::fputs(VersionText().c_str(), stdout);
      return ExitCompleted;
    }
    return command->run(options);
  }
  // The leading dash only chooses the wording; both cases are usage errors.
  throw UsageError(subcommand.rfind('-', 0) == 0 ? "unknown option '" + subcommand + "'"
                                                 : "no such subcommand '" + subcommand + "'");
}

}  // namespace

bool IsCommandLine(int argc, const char* const* argv) {
  if (argc < 2) return false;
  const std::string first = argv[1];
  // An empty first argument counts as a command line and ends as an unknown subcommand. Other
  // options with a leading dash give false.
  return first.empty() || first[0] != '-' || first == "--help" || first == "-h" ||
         first == "--version" || first == "-V";
}

int RunCommandLine(int argc, const char* const* argv) {
  // The window's process takes its locale from the environment (GTK sets
  // it); so does this one, and every number is still read and written with
  // ".".
  std::setlocale(LC_ALL, "");
  const std::string subcommand = argc > 1 ? argv[1] : "--help";
  // With no arguments the range is empty; for "chart --out a.png" it starts after the subcommand
  // and holds two.
  const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
  int status = ExitFailed;
  try {
    status = RunSubcommand(subcommand, args);
  } catch (const UsageError& error) {
    PrintMessage(error.what());
    std::fprintf(stderr, "%s\n", UsageLine(error.Subcommand()).c_str());
    return ExitUsage;
  } catch (const std::exception& failure) {  // such as running out of memory
    PrintMessage(MessageNamingFile(failure));
    return ExitFailed;
  }
  // What was printed must have arrived, as with any Unix tool.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    // Output is buffered, so a full disk may show only at the flush, while ferror remembers an
    // earlier failed write. Either one overrides the subcommand's own status.
    std::fprintf(stderr, "%s: cannot write to stdout: %s\n", ProgramName, std::strerror(errno));
    return ExitFailed;
  }
  return status;
}

}  // namespace vazivirire1::cli
