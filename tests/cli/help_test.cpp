// Help and version on stdout with status 0; every option listed with its
// default; the subcommands need no display while the window does.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "program.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

// One call and the fragments its stdout must contain. The fragments are looked up one by one as
// plain substrings, so neither their order nor the text between them is fixed.
struct HelpCase {
  std::vector<std::string> args;
  std::vector<std::string> shows;
};

TEST(Help, ListsEveryOptionWithItsDefault) {
  // Shared by three spellings of the same request, so help convert, convert --help and a late -h
  // have to give the same facts. A fragment without its closing bracket, such as "(default
  // DefaultConstL.cln", lets more text follow the default.
  const std::vector<std::string> convertLines = {"--epoch TEXT",
                                                 "(default 2000)",
                                                 "--epochs FROM:TO:STEP",
                                                 "--figure FILE",
                                                 "(default DefaultConstL.txt)",
                                                 "--figure-format FORM",
                                                 "--lines FILE",
                                                 "(default DefaultConstL.cln",
                                                 "DefaultConstL.json",
                                                 "--format FORM",
                                                 "--catalogue FILE",
                                                 "(default vlt_xhip_hr.dat)",
                                                 "--error-log FILE",
                                                 "(default Error.txt)",
                                                 "{epoch}",
                                                 "100000"};
  // Blanks and line ends in the fragments count: "- for\n" must end its line, and "--  " needs two
  // blanks after the dashes, which keeps it from matching the start of an option such as --size.
  const std::vector<std::string> chartLines = {"--epoch TEXT",
                                               "--from TEXT",
                                               "--figure FILE",
                                               "--figure-format FORM",
                                               "--catalogue FILE",
                                               "--constellation LIST",
                                               "Ori,UMa",
                                               "--size WxH",
                                               "from 16 to 10000",
                                               "1600x900",
                                               "1000x1000",
                                               "--format png|svg",
                                               "--out FILE",
                                               "- for\n",
                                               "centred on the mean direction",
                                               "-V, --version",
                                               "--  "};
  const std::vector<HelpCase> cases = {
      {{"--help"}, {"convert", "chart", "view", "help", "--version", "Exit status"}},
      {{"-h"}, {"convert", "chart"}},
      {{"help"}, {"convert", "chart"}},
      {{"help", "convert"}, convertLines},
      {{"convert", "--help"}, convertLines},
      {{"convert", "--epoch", "5", "-h"}, convertLines},
      {{"help", "chart"}, chartLines},
      {{"help", "view"},
       {"--epoch TEXT", "--figure FILE", "--catalogue FILE", "--constellation LIST",
        "space plays"}},
      {{"view", "--help"}, {"Usage: constellation-lines view"}},
  };
  // FolderSnapshot lists the working directory, so the empty folder has to be in place before the
  // first run for the last check to mean anything.
  TempDir dir;
  for (const HelpCase& c : cases) {
    const std::string call = ::testing::PrintToString(c.args);
    const ProgramResult result = RunProgram(c.args);
    EXPECT_EQ(result.status, 0) << call;
    EXPECT_EQ(result.err, "") << call;
    for (const std::string& text : c.shows) {
      EXPECT_NE(result.out.find(text), std::string::npos) << call << " lacks " << text;
    }
  }
  EXPECT_TRUE(FolderSnapshot().empty()) << "help wrote a file";
}

// What each synopsis shows is what the parser does: an option followed by
// "..." may be given twice, one in brackets without it may not, and one
// without brackets is required.
TEST(Help, SynopsisTellsWhatMayBeRepeated) {
  TempDir dir;
  for (const std::string subcommand : {"convert", "chart"}) {
    const std::string help = RunProgram({"help", subcommand}).out;
    const std::string synopsis = help.substr(0, help.find('\n'));
    // Groups: opening bracket or nothing, option name, value word, closing bracket or nothing, and
    // "..." if present. "[--epoch TEXT]..." gives "[", "--epoch", "TEXT", "]" and "...". An option
    // shown without a value does not match, so it goes unchecked here.
    const std::regex option(R"((\[?)(--[a-z-]+) ([^ \]]+)(\]?)(\.\.\.)?)");
    int options = 0;
    for (std::sregex_iterator it(synopsis.begin(), synopsis.end(), option), end; it != end; ++it) {
      const std::smatch& m = *it;
      const std::string name = m[2];
      const std::string call = subcommand + " " + name;
      ++options;
      // The value x need not be valid. What counts is whether the message complains of the
      // repetition, so for an option that may be repeated another error, or none, passes.
      const std::string err = RunProgram({subcommand, name, "x", name, "x"}).err;
      const bool refused = err.find("option '" + name + "' given twice") != std::string::npos;
      EXPECT_EQ(refused, !m[5].matched) << call << ": " << err;
      // Group 1 takes part in a match even when it is empty, so its length tells whether the
      // bracket was there. An unbracketed option must be named as missing by the bare subcommand.
      if (m[1].matched && m[1].length() == 0) {
        EXPECT_NE(RunProgram({subcommand}).err.find("option '" + name + "' is required"),
                  std::string::npos)
            << call;
      }
      // The blank after the name keeps --epoch from being satisfied by the line for --epochs.
      EXPECT_NE(help.find("\n  " + name + " "), std::string::npos) << call << " has no help line";
    }
    // Without a lower bound the loop would pass when the pattern matched nothing.
    EXPECT_GE(options, 6) << synopsis;
  }
  EXPECT_TRUE(FolderSnapshot().empty());
}

TEST(Version, IsOneLineOnEverySubcommand) {
  const std::string version = RunProgram({"--version"}).out;
  // rfind from position 0 can match at the start alone. It also catches empty output, for which
  // the next check would hold: find gives npos, and 0 - 1 wraps to the same value.
  EXPECT_EQ(version.rfind("constellation-lines ", 0), 0u);
  EXPECT_EQ(version.find('\n'), version.size() - 1);
  TempDir dir;
  const std::vector<std::vector<std::string>> calls = {
      {"-V"}, {"convert", "--version"}, {"convert", "-V"}, {"chart", "-V"}, {"view", "--version"}};
  for (const std::vector<std::string>& call : calls) {
    const ProgramResult result = RunProgram(call);
    EXPECT_EQ(result.status, 0) << ::testing::PrintToString(call);
    EXPECT_EQ(result.out, version) << ::testing::PrintToString(call);
    EXPECT_EQ(result.err, "");
  }
  EXPECT_TRUE(FolderSnapshot().empty()) << "chart -V needs no --out and writes nothing";
}

TEST(Stdout, AFailedWriteIsAFailure) {
  TempDir dir;
  // Writes to /dev/full fail with ENOSPC. RunProgram puts stdout on a pipe, so a shell does the
  // redirection here.
  const std::string command = std::string(VZV_PROGRAM) + " --version >/dev/full 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile("err.txt"),
            "constellation-lines: cannot write to stdout: No space left on device\n");
}

// The same environment without DISPLAY: the window cannot open, and says so,
// while the subcommands run.
TEST(NoDisplay, OnlyTheWindowNeedsOne) {
  TempDir dir;
  const ProgramResult window = RunProgram({});
  EXPECT_EQ(window.status, 1);
  EXPECT_NE(window.err.find("Cannot open the display"), std::string::npos) << window.err;
  // An unknown option such as --epoch in this place is a usage error with status 2; --sync must
  // get as far as opening the display.
  const ProgramResult gtkOption = RunProgram({"--sync"});
  EXPECT_EQ(gtkOption.status, 1) << "a GTK option still starts the window";
  EXPECT_NE(gtkOption.err.find("Cannot open the display"), std::string::npos);
  const ProgramResult viewer = RunProgram({"view"});
  EXPECT_EQ(viewer.status, 1) << "the sky viewer is a window too";
  EXPECT_NE(viewer.err.find("Cannot open the display"), std::string::npos) << viewer.err;
  EXPECT_EQ(RunProgram({"--help"}).status, 0);
  EXPECT_EQ(RunProgram({"help", "convert"}).status, 0);
  // The folder holds no figure file, so the run stops at a missing input. That error, in place of
  // the display one, shows that convert got past the point where the window fails.
  EXPECT_EQ(RunProgram({"convert"}).status, 1) << "runs, and fails only for lack of files";
  EXPECT_EQ(RunProgram({"convert"}).err,
            "constellation-lines: DefaultConstL.txt: File not found\n");
}

}  // namespace
}  // namespace vazivirire1::testing
