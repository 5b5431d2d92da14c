// Usage errors: exit status 2, what is wrong and a usage line on stderr,
// nothing on stdout, and nothing read or written.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program.h"
#include "support/row_name.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

// Gives the program command lines it must refuse and checks that it says why and touches nothing.
// Each row pairs the arguments with the expected complaint and the start of the usage line. The
// one test body takes a row, fills a fresh folder, notes its files' bytes, runs the program and
// compares the status, the two lines on stderr and the folder afterwards. No run depends on
// another, so rows can stand in any order.
struct UsageRow {
  std::string name;
  // The arguments after the program's name. An empty list is no usage error, since it starts the
  // window.
  std::vector<std::string> args;
  // Compared whole, so a changed word, quote or number in the program's message needs the same
  // change here.
  std::string message;  // the first line, after "constellation-lines: "
  // Only a beginning, so options listed later in the usage line can change without touching the
  // rows.
  std::string usage;    // how the second line starts
  // gtest finds this through argument-dependent lookup and shows the row's name in a failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const UsageRow& row, std::ostream* out) { *out << row.name; }
};

// Which of these a row expects depends on how far the command line was understood. Once convert,
// chart or view is recognised, its own usage line follows; a wrong first word, an option before
// any subcommand, and a wrong argument to help or --version get the program's.
const std::string ConvertUsage = "Usage: constellation-lines convert [--epoch TEXT]...";
const std::string ProgramUsage = "Usage: constellation-lines [convert|chart|view|help]";
// Ends at the bracket, so it matches whether or not dots follow, unlike the convert line, which
// includes them.
const std::string ChartUsage = "Usage: constellation-lines chart [--epoch TEXT]";
const std::string ViewUsage = "Usage: constellation-lines view [--epoch TEXT]";

// Several rows sit just outside a limit. 0:100000:1 counts both ends and gives 100001 epochs, one
// too many, and 0:1:0.00001 gives as many. 1:100000:1 alone would be exactly 100000, so adding
// --epoch 0 shows that the limit holds for the whole call and not for each range. Range numbers
// are measured written out in full: 1e400 takes 401 digits and 1e-300 takes 302 characters, both
// over 255. --jobs is tried with 0 and 1025, either side of 1 to 1024, and the sidereal time with
// 24, which is already outside.
std::vector<UsageRow> Rows() {
  // Where options depend on each other, a row keeps to one fault: a bad sidereal time comes with a
  // valid latitude of 30, and the row without a latitude gives a valid time of 6, so only the
  // expected complaint is due. Repeated names show up once ranges are expanded: 1999:2001:1
  // includes 2000, which --epoch also gives, so 2000.cln would come twice. The log counts as an
  // output name too, so --lines Error.txt collides with it.
  return {
      {"unknown subcommand", {"konvert"}, "no such subcommand 'konvert'", ProgramUsage},
      {"unknown program option", {"--epoch", "2000"}, "unknown option '--epoch'", ProgramUsage},
      {"unknown option", {"convert", "--epoc", "2000"}, "unknown option '--epoc'", ConvertUsage},
      {"unknown short option", {"convert", "-e", "2000"}, "unexpected argument '-e'", ConvertUsage},
      {"stray argument", {"convert", "2000"}, "unexpected argument '2000'", ConvertUsage},
      {"missing value", {"convert", "--figure"}, "option '--figure' needs a value", ConvertUsage},
      {"option twice",
       {"convert", "--lines", "a.cln", "--lines", "b.cln"},
       "option '--lines' given twice",
       ConvertUsage},
      {"several epochs without placeholder",
       {"convert", "--epoch", "2000", "--epoch", "2100"},
       "several epochs need {epoch} in the --lines name",
       ConvertUsage},
      {"range without placeholder",
       {"convert", "--epochs", "2000:2100:50"},
       "several epochs need {epoch} in the --lines name",
       ConvertUsage},
      {"range of two parts",
       {"convert", "--epochs", "2000:2100", "--lines", "{epoch}"},
       "bad range '2000:2100' for --epochs: expected FROM:TO:STEP",
       ConvertUsage},
      {"range of four parts",
       {"convert", "--epochs", "1:2:1:1", "--lines", "{epoch}"},
       "bad range '1:2:1:1' for --epochs: expected FROM:TO:STEP",
       ConvertUsage},
      {"range with decimal comma",
       {"convert", "--epochs", "2000,5:2100:1", "--lines", "{epoch}"},
       "bad range '2000,5:2100:1' for --epochs: '2000,5' is no decimal number",
       ConvertUsage},
      {"range with empty step",
       {"convert", "--epochs", "2000:2100:", "--lines", "{epoch}"},
       "bad range '2000:2100:' for --epochs: '' is no decimal number",
       ConvertUsage},
      {"range beyond double",
       {"convert", "--epochs", "0:1e400:1", "--lines", "{epoch}"},
       "bad range '0:1e400:1' for --epochs: '1e400' written out is longer than a file name (255 "
       "characters)",
       ConvertUsage},
      {"range beyond the 80-bit format",
       {"convert", "--epochs", "0:1e5000:1", "--lines", "{epoch}"},
       "bad range '0:1e5000:1' for --epochs: '1e5000' is no decimal number",
       ConvertUsage},
      {"range of a tiny step",
       {"convert", "--epochs", "0:1:1e-300", "--lines", "{epoch}"},
       "bad range '0:1:1e-300' for --epochs: '1e-300' written out is longer than a file name (255 "
       "characters)",
       ConvertUsage},
      {"zero step",
       {"convert", "--epochs", "2000:2100:0", "--lines", "{epoch}"},
       "bad range '2000:2100:0' for --epochs: STEP is zero",
       ConvertUsage},
      {"step away from the end",
       {"convert", "--epochs", "2100:2000:10", "--lines", "{epoch}"},
       "bad range '2100:2000:10' for --epochs: STEP leads away from TO",
       ConvertUsage},
      {"too many epochs in a range",
       {"convert", "--epochs", "0:100000:1", "--lines", "{epoch}"},
       "too many epochs: at most 100000 in one call",
       ConvertUsage},
      {"too many epochs in a fine range",
       {"convert", "--epochs", "0:1:0.00001", "--lines", "{epoch}"},
       "too many epochs: at most 100000 in one call",
       ConvertUsage},
      {"no workers",
       {"convert", "--jobs", "0"},
       "--jobs needs a whole number from 1 to 1024, not '0'",
       ConvertUsage},
      {"workers beyond the most",
       {"convert", "--jobs", "1025"},
       "--jobs needs a whole number from 1 to 1024, not '1025'",
       ConvertUsage},
      {"workers not a number",
       {"convert", "--jobs", "4x"},
       "--jobs needs a whole number from 1 to 1024, not '4x'",
       ConvertUsage},
      {"too many epochs in all",
       {"convert", "--epochs", "1:100000:1", "--epoch", "0", "--lines", "{epoch}"},
       "too many epochs: at most 100000 in one call",
       ConvertUsage},
      {"same epoch twice",
       {"convert", "--epoch", "2000", "--epochs", "1999:2001:1", "--lines", "{epoch}.cln"},
       "the same output name twice: 2000.cln",
       ConvertUsage},
      {"line file is the error log",
       {"convert", "--lines", "Error.txt"},
       "the same output name twice: Error.txt",
       ConvertUsage},
      {"unknown figure format",
       {"convert", "--figure-format", "HR"},
       "bad value 'HR' for --figure-format: expected hr or hip",
       ConvertUsage},
      {"unknown line form",
       {"convert", "--format", "json"},
       "bad value 'json' for --format: expected lines or geojson",
       ConvertUsage},
      {"chart of an unknown figure format",
       {"chart", "--figure-format", "", "--out", "sky.png"},
       "bad value '' for --figure-format: expected hr or hip",
       ChartUsage},
      {"chart without out", {"chart"}, "option '--out' is required", ChartUsage},
      {"chart of another kind",
       {"chart", "--out", "sky.jpg"},
       "--out must name a .png or .svg file, or --format say which: sky.jpg",
       ChartUsage},
      {"chart named only by its ending",
       {"chart", "--out", ".png"},
       "--out must name a .png or .svg file, or --format say which: .png",
       ChartUsage},
      {"chart to stdout without a format",
       {"chart", "--out", "-"},
       "--out - needs --format png or --format svg",
       ChartUsage},
      {"chart of no such format",
       {"chart", "--format", "jpg", "--out", "a.png"},
       "bad format 'jpg' for --format: expected png or svg",
       ChartUsage},
      {"chart empty item of a list",
       {"chart", "--constellation", "Ori,,UMa", "--out", "a.png"},
       "--constellation needs an abbreviation",
       ChartUsage},
      {"argument after the end of the options",
       {"convert", "--", "--epoch", "2000"},
       "unexpected argument '--epoch'",
       ConvertUsage},
      {"chart size without height",
       {"chart", "--size", "800", "--out", "a.png"},
       "bad size '800' for --size: expected WxH, each from 16 to 10000",
       ChartUsage},
      {"chart size too large",
       {"chart", "--size", "20000x100", "--out", "a.png"},
       "bad size '20000x100' for --size: expected WxH, each from 16 to 10000",
       ChartUsage},
      {"chart size signed",
       {"chart", "--size", "+800x600", "--out", "a.png"},
       "bad size '+800x600' for --size: expected WxH, each from 16 to 10000",
       ChartUsage},
      {"chart empty constellation",
       {"chart", "--constellation", "", "--out", "a.png"},
       "--constellation needs an abbreviation",
       ChartUsage},
      {"chart epoch twice without a name for each",
       {"chart", "--epoch", "1", "--epoch", "2", "--out", "a.png"},
       "several epochs need {epoch} in the --out name",
       ChartUsage},
      {"chart of several epochs without a name for each",
       {"chart", "--epochs", "1:2:1", "--out", "a.png"},
       "several epochs need {epoch} in the --out name",
       ChartUsage},
      // The sky of date: checked before any file is read (the figure file
      // named does not exist).
      {"chart frame of neither kind",
       {"chart", "--figure", "nowhere.txt", "--frame", "Date", "--out", "a.png"},
       "bad value 'Date' for --frame: expected catalogue or date",
       ChartUsage},
      {"chart latitude beyond the pole",
       {"chart", "--figure", "nowhere.txt", "--latitude", "90.5", "--out", "a.png"},
       "bad latitude '90.5' for --latitude: expected degrees from -90 to 90",
       ChartUsage},
      {"chart latitude beyond the south pole",
       {"chart", "--figure", "nowhere.txt", "--latitude", "-1e3", "--out", "a.png"},
       "bad latitude '-1e3' for --latitude: expected degrees from -90 to 90",
       ChartUsage},
      {"chart latitude with a decimal comma",
       {"chart", "--figure", "nowhere.txt", "--latitude", "32,5", "--out", "a.png"},
       "bad latitude '32,5' for --latitude: expected degrees from -90 to 90",
       ChartUsage},
      {"chart latitude of a direction",
       {"chart", "--figure", "nowhere.txt", "--latitude", "32N", "--out", "a.png"},
       "bad latitude '32N' for --latitude: expected degrees from -90 to 90",
       ChartUsage},
      {"chart latitude on the catalogue axes",
       {"chart", "--figure", "nowhere.txt", "--latitude", "30", "--frame", "catalogue", "--out",
        "a.png"},
       "--latitude needs the frame of date, not --frame catalogue",
       ChartUsage},
      {"chart sidereal time of 24 hours",
       {"chart", "--figure", "nowhere.txt", "--latitude", "30", "--sidereal-time", "24", "--out",
        "a.png"},
       "bad sidereal time '24' for --sidereal-time: expected hours from 0 to below 24",
       ChartUsage},
      {"chart sidereal time below 0",
       {"chart", "--figure", "nowhere.txt", "--latitude", "30", "--sidereal-time", "-0.5", "--out",
        "a.png"},
       "bad sidereal time '-0.5' for --sidereal-time: expected hours from 0 to below 24",
       ChartUsage},
      {"chart sidereal time in hours and minutes",
       {"chart", "--figure", "nowhere.txt", "--latitude", "30", "--sidereal-time", "6:30", "--out",
        "a.png"},
       "bad sidereal time '6:30' for --sidereal-time: expected hours from 0 to below 24",
       ChartUsage},
      {"chart sidereal time without a latitude",
       {"chart", "--figure", "nowhere.txt", "--sidereal-time", "6", "--out", "a.png"},
       "--sidereal-time needs --latitude",
       ChartUsage},
      {"chart pole track of one epoch",
       {"chart", "--figure", "nowhere.txt", "--pole-track", "--out", "a.png"},
       "--pole-track needs --from or several epochs",
       ChartUsage},
      {"chart switch given a value",
       {"chart", "--figure", "nowhere.txt", "--ecliptic=yes", "--out", "a.png"},
       "option '--ecliptic' takes no value",
       ChartUsage},
      {"view empty constellation",
       {"view", "--constellation", ""},
       "--constellation needs an abbreviation",
       ViewUsage},
      {"view constellation list with an empty name",
       {"view", "--constellation", "Ori,,UMa"},
       "--constellation needs an abbreviation",
       ViewUsage},
      {"view constellation list ending in a comma",
       {"view", "--constellation", "Ori,"},
       "--constellation needs an abbreviation",
       ViewUsage},
      {"view of a picture", {"view", "--out", "a.png"}, "unknown option '--out'", ViewUsage},
      {"help of no such subcommand",
       {"help", "konvert"},
       "no such subcommand 'konvert'",
       ProgramUsage},
      {"version with an argument", {"--version", "x"}, "unexpected argument 'x'", ProgramUsage},
  };
}

class UsageError : public ::testing::TestWithParam<UsageRow> {};

TEST_P(UsageError, SaysWhatIsWrongAndTouchesNothing) {
  const UsageRow& row = GetParam();
  // Has to come first, because the calls below write into the working directory.
  TempDir dir;
  CopySample();
  // Files left from before, with text of their own, so that the comparison at the end notices one
  // that was emptied or replaced and not just a new one.
  WriteFile("DefaultConstL.cln", "earlier lines\n");
  WriteFile("Error.txt", "earlier log\n");
  // Taken after the last file is laid out and right before the run, so a difference found later is
  // the program's doing.
  const auto before = FolderSnapshot();

  const ProgramResult result = RunProgram(row.args);
  // 2 keeps a wrong command line apart from a conversion that failed, which gives 1, and from one
  // that finished with stars missing, which gives 3.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  // For the stray argument 2000, err starts with "constellation-lines: unexpected argument '2000'"
  // and find stops at the newline after it, so firstLine holds that text without the newline.
  const std::string firstLine = result.err.substr(0, result.err.find('\n'));
  EXPECT_EQ(firstLine, "constellation-lines: " + row.message);
  // The + 1 steps over that newline, so rest begins with the usage line.
  const std::string rest = result.err.substr(firstLine.size() + 1);
  // rfind with position 0 tries the very start only: it gives 0 when rest begins with the row's
  // text and npos otherwise, even if the text stands further on.
  EXPECT_EQ(rest.rfind(row.usage, 0), 0u) << rest;
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << "one usage line: " << rest;
  // Both are maps from names to bytes, so a file added, removed or changed makes them unequal.
  EXPECT_EQ(FolderSnapshot(), before);
}

// The last argument names each test, so that a single row can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Rows, UsageError, ::testing::ValuesIn(Rows()), RowName());

}  // namespace
}  // namespace vazivirire1::testing
