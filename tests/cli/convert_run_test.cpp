// convert at one epoch is the window's run: the same files, byte for byte,
// the same decisions and messages, as the core run with the same texts; its
// outcome shows as stdout, stderr and the exit status.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/locale_scope.h"
#include "support/row_name.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

// Runs the same conversion from the same starting files twice, through the core and through the
// program, and compares the folders left behind. The table of ConvertRow covers success, missing
// stars and failures; arrange prepares the files, then RunCore and RunCli each work on their own.
// The tests after the table check the default names, the file named in a failure, the escaping of
// control bytes and the line file on stdout. Where both runs could go wrong alike, fixed texts and
// sizes are checked as well.
constexpr const char* Earlier = "an earlier line file\n";
constexpr const char* EarlierLog = "an earlier log\n";

// Three stars of a small catalogue, and the line and log files of an
// earlier run that a failure must leave as they were.
void SmallCatalogue() {
  WriteCatalogue({{"1", "82.5", "-12.25", "100", "-50", "10", "20"},
                  {"2", "180.123456", "45.5", "", "", "", ""},
                  {"3", "300", "89.99", "2000", "2000", "500", "-100"}});
  WriteFile("out.cln", Earlier);
  WriteFile("Error.txt", EarlierLog);
}

// Writes the catalogue, out.cln and Error.txt anew before the figure. A row that wants one of them
// missing, broken or turned into a folder must therefore change it after this call.
void WithFigure(const std::string& bytes) {
  SmallCatalogue();
  WriteFile("figure.txt", bytes);
}

struct ConvertRow {
  std::string name;
  std::function<void()> arrange;
  // Rows with {} keep the defaults of RunTexts; the row "figure file missing" shows that they name
  // figure.txt.
  RunTexts texts;
  const char* locale;  // of the program's environment and the core run
  // 0 is a complete run, 3 a run that wrote its lines but logged missing stars, and 1 a failure.
  int status;
  std::string out;
  std::string message;    // the core run's, and on stderr after the file
  std::string file = "";  // the file (and line) a failure names on stderr
  friend void PrintTo(const ConvertRow& row, std::ostream* out) { *out << row.name; }
};

// Also what convert assumes without options: ConvertDefaults compares a bare run with these texts.
const RunTexts SampleTexts{"DefaultConstL.txt", "DefaultConstL.cln", "2000"};

RunTexts SampleAt(const std::string& epoch) {
  RunTexts texts = SampleTexts;
  texts.epoch = epoch;
  return texts;
}

const std::string GoodFigure = Segment("1", "2") + "\n; a comment\n" + Segment("2", "3") + "\n";

std::vector<ConvertRow> Rows() {
  return {
      {"sample at 2000", CopySample, SampleTexts, "C", 0, "Completed!\n", ""},
      {"sample at 2000 decimal comma locale", CopySample, SampleTexts, "de_DE.UTF-8", 0,
       "Completed!\n", ""},
      {"sample 100000 years ago decimal comma locale", CopySample, SampleAt("-100000"),
       "de_DE.UTF-8", 0, "Completed!\n", ""},
      {"sample epoch typed with blanks", CopySample, SampleAt(" 1991.5e0 "), "C", 0, "Completed!\n",
       ""},
      {"small catalogue", [] { WithFigure(GoodFigure); }, {}, "C", 0, "Completed!\n", ""},
      {"stars missing",
       [] { WithFigure(GoodFigure + Segment("7", "1") + "\n" + Segment("1", "0012") + "\n"); },
       {},
       "C",
       3,
       "Error! see Error.txt\n",
       ""},
      {"star number outside the table",
       [] { WithFigure(Segment("1", "99999") + "\n"); },
       {},
       "C",
       3,
       "Error! see Error.txt\n",
       ""},
      {"figure file missing", SmallCatalogue, {}, "C", 1, "", "File not found", "figure.txt"},
      {"catalogue missing",
       [] {
         WithFigure(GoodFigure);
         std::filesystem::remove("vlt_xhip_hr.dat");
       },
       {},
       "C",
       1,
       "",
       "File not found",
       "vlt_xhip_hr.dat"},
      {"bad catalogue line",
       [] {
         WithFigure(GoodFigure);
         WriteFile("vlt_xhip_hr.dat", std::string(CatalogueHeader) + "\nno star here\n");
       },
       {},
       "C",
       1,
       "",
       "hrn no star here",
       "vlt_xhip_hr.dat:2"},
      {"decimal comma epoch",
       [] { WithFigure(GoodFigure); },
       {"figure.txt", "out.cln", "2000,0"},
       "de_DE.UTF-8",
       1,
       "",
       "\"2000,0\" is an invalid float"},
      {"epoch overflows",
       [] { WithFigure(GoodFigure); },
       {"figure.txt", "out.cln", "1e400"},
       "C",
       1,
       "",
       "Floating point overflow"},
      {"bad star number",
       [] { WithFigure(GoodFigure + Segment("1", "12a") + "\n"); },
       {},
       "C",
       1,
       "",
       "\"12a\" is an invalid integer",
       "figure.txt:4"},
      {"bad star number after CR and CR LF line ends",
       [] { WithFigure(Segment("1", "2") + "\r\n;c\r\r\n" + Segment("1", "x") + "\r\n"); },
       {},
       "C",
       1,
       "",
       "\"x\" is an invalid integer",
       "figure.txt:4"},
      {"line file in a missing folder",
       [] { WithFigure(GoodFigure); },
       {"figure.txt", "no/out.cln", "2000"},
       "C",
       1,
       "",
       "File not found",
       "no/out.cln"},
      {"line file is a folder",
       [] {
         WithFigure(GoodFigure);
         std::filesystem::create_directory("folder");
       },
       {"figure.txt", "folder", "2000"},
       "C",
       1,
       "",
       "Is a directory",
       "folder"},
      {"error log is a folder",
       [] {
         // SmallCatalogue left a file of this name, and a folder can't be created over it, so the
         // file goes first.
         WithFigure(GoodFigure);
         std::filesystem::remove("Error.txt");
         std::filesystem::create_directory("Error.txt");
       },
       {},
       "C",
       1,
       "",
       "Is a directory",
       "Error.txt"},
  };
}

class ConvertRun : public ::testing::TestWithParam<ConvertRow> {};

TEST_P(ConvertRun, GivesTheCoreRunsFilesAndOutcome) {
  const ConvertRow& row = GetParam();
  TwinFolders folders(row.arrange);
  RunOutcome core;
  {
    // The scope ends before the program starts: the core run needs the locale in this process,
    // while the program gets the same one through LC_ALL. If it can't be set, the test stops
    // instead of comparing runs under different locales.
    LocaleScope locale(row.locale);
    ASSERT_TRUE(locale.set()) << row.locale;
    core = folders.RunCore(row.texts);
  }
  const ProgramResult cli = folders.RunCli({"convert", "--figure", row.texts.figure, "--lines",
                                            row.texts.lineFile, "--epoch", row.texts.epoch},
                                           {{"LC_ALL", row.locale}});

  EXPECT_EQ(cli.status, row.status);
  EXPECT_EQ(cli.out, row.out);
  // Only stderr carries the file: with file "figure.txt:4" the line reads "constellation-lines:
  // figure.txt:4: " and the message, while core.failure below is the bare message.
  const std::string where = row.file.empty() ? "" : row.file + ": ";
  EXPECT_EQ(cli.err,
            row.message.empty() ? "" : "constellation-lines: " + where + row.message + "\n");
  EXPECT_EQ(core.failure, row.message);
  // Compared after failures too, so a file left over in just one of the folders is noticed.
  EXPECT_EQ(folders.CliFiles(), folders.CoreFiles());
  // Equal folders would not show an out.cln that both runs damaged, hence the check against the
  // earlier text. Status 3 is left out because such a run does replace the file.
  if (row.status == 1 && folders.CliFiles().count("out.cln") != 0) {
    EXPECT_EQ(folders.CliFiles().at("out.cln"), Earlier) << "a failed run replaced it";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ConvertRun, ::testing::ValuesIn(Rows()), RowName());

TEST(ConvertDefaults, AreTheWindowsNames) {
  TwinFolders folders(CopySample);
  const RunOutcome core = folders.RunCore(SampleTexts);
  ASSERT_TRUE(core.completed);
  const ProgramResult cli = folders.RunCli({"convert"});
  EXPECT_EQ(cli.status, 0);
  EXPECT_EQ(cli.out, "Completed!\n");
  EXPECT_EQ(folders.CliFiles(), folders.CoreFiles());
  // Two empty or cut files would compare equal; the size rules that out.
  EXPECT_GT(folders.CliFiles().at("DefaultConstL.cln").size(), 20000u);
}

TEST(ConvertNames, CatalogueAndErrorLogAreTheGivenFiles) {
  TwinFolders folders([] {
    WithFigure(GoodFigure + Segment("7", "1") + "\n");
    // With the default name gone, a run that ignored --catalogue would fail instead of ending with
    // status 3.
    std::filesystem::rename("vlt_xhip_hr.dat", "stars.dat");
  });
  const ProgramResult cli =
      folders.RunCli({"convert", "--figure", "figure.txt", "--lines", "out.cln", "--catalogue",
                      "stars.dat", "--error-log", "missing.log"});
  EXPECT_EQ(cli.status, 3);
  EXPECT_EQ(cli.out, "Error! see missing.log\n");
  EXPECT_EQ(cli.err, "");
  const auto files = folders.CliFiles();
  EXPECT_EQ(files.at("missing.log"), "HR7 not in Hipparcos, ignoring this point.\n");
  EXPECT_EQ(files.at("Error.txt"), EarlierLog) << "the default log was touched";
  // Two good segments of 36 bytes each; the segment with the missing star 7 adds nothing.
  EXPECT_EQ(files.at("out.cln").size(), 2 * 36u);
}

// Each failure tied to a file names it, whichever option gave the name; a
// figure line at fault is named by its number, in either figure form.
TEST(ConvertNames, AFailureNamesTheFileItIsTiedTo) {
  TempDir dir;
  // The bad figure stays in place for every case. The first two cases thus also fix the order of
  // failures: an error log or catalogue that can't be opened is reported before the figure's bad
  // line.
  WithFigure(GoodFigure + Segment("1", "2x") + "\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
    std::string hipFigure = "";  // with --figure-format hip, figure.fab's bytes
  };
  const std::vector<Case> cases = {
      {{"--error-log", "no/log.txt"}, "no/log.txt: File not found"},
      {{"--catalogue", "stars.dat"}, "stars.dat: File not found"},
      {{}, "figure.txt:4: \"2x\" is an invalid integer"},
      {{"--epochs", "1:2:1", "--lines", "{epoch}.cln"},
       "epoch 1: figure.txt:4: \"2x\" is an invalid integer"},
      {{}, "figure.fab:4: \"2x\" is an invalid integer", "# Ori\n\nOri 1 1 2\nUMa 2 1 2 2 2x\n"},
      {{"--epochs", "1:2:1", "--lines", "{epoch}.cln"},
       "epoch 1: figure.fab:2: UMa: 2 segments need 4 star numbers, the line has 3",
       "Ori 1 1 2\r\nUMa 2 1 2 3\r\n"},
      {{"--format", "geojson", "--lines", "out.json"},
       "figure.fab:3: \"-1\" is an invalid segment count",
       "Ori 1 1 2\r\r\nUMa -1\n"},
      {{},
       "figure.fab:1: \"x\" is an invalid integer",
       std::string("\xEF\xBB\xBF") + "Ori x 1 2\n"},
  };
  for (const Case& c : cases) {
    const bool hip = !c.hipFigure.empty();
    if (hip) WriteFile("figure.fab", c.hipFigure);
    std::vector<std::string> args = {"convert", "--figure", hip ? "figure.fab" : "figure.txt"};
    if (hip) args.insert(args.end(), {"--figure-format", "hip"});
    // A case that names its own line file must not get --lines twice.
    if (std::find(c.args.begin(), c.args.end(), "--lines") == c.args.end()) {
      args.insert(args.end(), {"--lines", "out.cln"});
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult result = RunProgram(args);
    EXPECT_EQ(result.status, 1) << c.err;
    EXPECT_EQ(result.err, "constellation-lines: " + c.err + "\n");
  }
}

// A catalogue line is quoted in the message; its control bytes reach stderr
// as \xNN, so no escape sequence of a hostile file reaches the terminal.
TEST(ConvertMessages, ControlBytesNeverReachTheTerminal) {
  TwinFolders folders([] {
    WithFigure(GoodFigure);
    WriteFile("vlt_xhip_hr.dat", std::string(CatalogueHeader) +
                                     "\nx\x1b]0;owned\x07\x1b[2J\tend\x7f\x01\x1f\x80\xff\n");
  });
  // The core hands the line over unchanged; the escaping belongs to the program's way to stderr.
  const RunOutcome core = folders.RunCore({});
  EXPECT_EQ(core.failure, "hrn x\x1b]0;owned\x07\x1b[2J\tend\x7f\x01\x1f\x80\xff")
      << "the window shows the line as it is";
  const ProgramResult cli =
      folders.RunCli({"convert", "--figure", "figure.txt", "--lines", "out.cln"});
  EXPECT_EQ(cli.status, 1);
  // Bytes 1b, 07, 7f, 01 and 1f turn into four characters each. The tab and the bytes 80 and ff,
  // which are not ASCII control bytes, pass as they are.
  EXPECT_EQ(cli.err,
            "constellation-lines: vlt_xhip_hr.dat:2: hrn x\\x1b]0;owned\\x07\\x1b[2J\tend\\x7f"
            "\\x01\\x1f\x80\xff\n");
}

// "--lines -" writes the line file to stdout and the status to stderr;
// "--" ends the options.
TEST(ConvertOutput, TheLineFileOnStdout) {
  TwinFolders folders(CopySample);
  ASSERT_TRUE(folders.RunCore(SampleTexts).completed);
  const ProgramResult cli = folders.RunCli({"convert", "--lines", "-", "--"});
  EXPECT_EQ(cli.status, 0);
  EXPECT_EQ(cli.out, folders.CoreFiles().at("DefaultConstL.cln"));
  // The status moves to stderr so that stdout holds the line file's bytes and nothing else.
  EXPECT_EQ(cli.err, "Completed!\n");
  // "-" must not be taken as a file name, nor may the default line file appear beside the output.
  // The error log is still written as in a plain run.
  EXPECT_EQ(folders.CliFiles().count("-"), 0u);
  EXPECT_EQ(folders.CliFiles().count("DefaultConstL.cln"), 0u);
  EXPECT_EQ(folders.CliFiles().at("Error.txt"), folders.CoreFiles().at("Error.txt"));
}

}  // namespace
}  // namespace vazivirire1::testing
