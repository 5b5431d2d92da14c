// What chart says and leaves: missing stars listed with status 3, failures
// as convert's with status 1 and an earlier picture left as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/line_file_replacement.h"
#include "files/link_free_path.h"
#include "picture.h"
#include "program.h"
#include "sky_fixture.h"
#include "support/as_nobody.h"
#include "support/figure_segment.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

// Runs chart on a small hand-made sky and checks three things: the exit status, the exact error
// text and the files left on disk. Each test makes its TempDir before it writes anything, because
// inputs and pictures go by relative names. Ordinary failures are rows of a table that share one
// test body: a row spoils the inputs, adds its options and gives the message expected. Refusals
// that depend on folder permissions or on who owns a link have tests of their own, and the last
// test compares pictures byte for byte.
TEST(ChartMissingStars, AreLeftOutAndListedOnce) {
  TempDir dir;
  WriteHandMadeSky();
  // The sky holds HR 1 to 5 only, so 9, 0012 and 8 are missing. HR 9 stands in both Aaa and Bbb
  // yet is expected once, and 0012 is expected with its zeros, as the figure file spells it.
  WriteFile("figure.txt", ReadFile("figure.txt") + Segment("9", "1", "Aaa  ") + "\n" +
                              Segment("1", "0012", "Aaa  ") + "\n" + Segment("9", "2", "Bbb  ") +
                              "\n" + Segment("8", "2", "Ccc  ") + "\n");
  // The names are typed in lower case on purpose: they must still choose Aaa and Bbb. Ccc is not
  // chosen, which keeps HR 8 out of the list.
  const ProgramResult run = RunProgram({"chart", "--figure", "figure.txt", "--constellation", "aaa",
                                        "--constellation", "bbb", "--out", "chart.png"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "constellation-lines: HR9 not in Hipparcos, ignoring this point.\n"
            "constellation-lines: HR0012 not in Hipparcos, ignoring this point.\n")
      << "HR8 is in a figure not drawn";
  // Status 3 still comes with a whole picture, unlike status 1.
  EXPECT_TRUE(Picture("chart.png").ok());
}

TEST(ChartMissingStars, AFigureWhoseStarsAreAllMissingLeavesAnEmptyChart) {
  TempDir dir;
  WriteHandMadeSky();
  // This replaces the figure file, so Zzz is its only figure. HR 1 is in the catalogue and HR 7 is
  // not: one missing end is enough to leave the segment undrawn.
  WriteFile("figure.txt", Segment("7", "1", "Zzz  ") + "\n");
  const ProgramResult run = RunProgram(
      {"chart", "--figure", "figure.txt", "--constellation", "Zzz", "--out", "chart.png"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "constellation-lines: HR7 not in Hipparcos, ignoring this point.\n");
  const Picture picture("chart.png");
  ASSERT_TRUE(picture.ok());
  // The radius of 500 makes this a search of a wide disc, x and y from 0 to 1000, not a probe of
  // one point.
  EXPECT_FALSE(picture.Shows({500, 500}, chart::FigureColour, 500)) << "a figure was drawn";
}

// One way for chart to fail. The message leaves out the "constellation-lines: " prefix and the
// line end, which the test adds. PrintTo makes a failed row show up by its name.
struct FailureRow {
  std::string name;
  std::function<void()> arrange;
  std::vector<std::string> args;
  std::string message;
  friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
};

std::vector<FailureRow> Rows() {
  return {
      {"figure file missing",
       [] { std::filesystem::remove("figure.txt"); },
       {},
       "figure.txt: File not found"},
      {"catalogue missing",
       [] { std::filesystem::remove("vlt_xhip_hr.dat"); },
       {},
       "vlt_xhip_hr.dat: File not found"},
      {"bad epoch", [] {}, {"--epoch", "2000,5"}, "\"2000,5\" is an invalid float"},
      {"bad from epoch", [] {}, {"--from", "x"}, "\"x\" is an invalid float"},
      {"epoch overflows", [] {}, {"--epoch", "1e400"}, "Floating point overflow"},
      {"bad star number in a figure not drawn",
       [] { WriteFile("figure.txt", ReadFile("figure.txt") + Segment("1", "1x", "Zzz  ") + "\n"); },
       {"--constellation", "Aaa"},
       "figure.txt:4: \"1x\" is an invalid integer"},
      {"no such figure", [] {}, {"--constellation", "Ori"}, "no figure of Ori in figure.txt"},
      {"bad star number in a figure by HIP number",
       [] { WriteFile("figure.fab", "# Ori\n\nAaa 1 1 2\nZzz 1 1 1x\n"); },
       {"--figure", "figure.fab", "--figure-format", "hip"},
       "figure.fab:4: \"1x\" is an invalid integer"},
      {"figure line by HIP number short of its count",
       [] { WriteFile("figure.fab", "Aaa 1 1 2\r\nZzz 2 1 2 3\r\n"); },
       {"--figure", "figure.fab", "--figure-format", "hip", "--constellation", "Aaa"},
       "figure.fab:2: Zzz: 2 segments need 4 star numbers, the line has 3"},
      {"bad segment count by HIP number in a time-lapse",
       [] { WriteFile("figure.fab", std::string("\xEF\xBB\xBF") + "Aaa -1\n"); },
       {"--figure", "figure.fab", "--figure-format", "hip", "--epochs", "1:2:1", "--out",
        "{epoch}.png"},
       "epoch 1: figure.fab:1: \"-1\" is an invalid segment count"},
      {"picture in a missing folder",
       [] {},
       {"--out", "no/chart.png"},
       "no/chart.png: File not found"},
      {"picture is a folder",
       [] { std::filesystem::create_directory("folder.svg"); },
       {"--out", "folder.svg"},
       "folder.svg: Is a directory"},
  };
}

class ChartFailure : public ::testing::TestWithParam<FailureRow> {};

TEST_P(ChartFailure, SaysWhyAndLeavesTheEarlierPicture) {
  const FailureRow& row = GetParam();
  TempDir dir;
  WriteHandMadeSky();
  WriteFile("chart.png", "an earlier picture");
  // This must come after the sky and the earlier picture are written, since rows remove or extend
  // those files.
  row.arrange();
  std::vector<std::string> args = {"chart"};
  // Rows about the HIP format bring their own --figure, so the default is added only where a row
  // has none.
  if (std::find(row.args.begin(), row.args.end(), "--figure") == row.args.end()) {
    args.insert(args.end(), {"--figure", "figure.txt"});
  }
  args.insert(args.end(), row.args.begin(), row.args.end());
  // Rows with their own --out aim elsewhere; chart.png must stay untouched for them as well.
  if (std::find(args.begin(), args.end(), "--out") == args.end()) {
    args.insert(args.end(), {"--out", "chart.png"});
  }
  const ProgramResult run = RunProgram(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "constellation-lines: " + row.message + "\n");
  EXPECT_EQ(ReadFile("chart.png"), "an earlier picture");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  // The catalogue, figure.txt and chart.png make three, and a row adds at most one entry, such as
  // figure.fab or folder.svg. Rows that remove an input end with two.
  EXPECT_LE(files, 4u) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Rows, ChartFailure, ::testing::ValuesIn(Rows()), RowName());

// A picture that could only be written in place (the folder takes no new
// file) is refused, so that a failed or killed write cannot leave it cut.
TEST(ChartReplacement, APictureThatCannotBeReplacedWholeIsRefused) {
  TempDir dir;
  WriteHandMadeSky();
  std::filesystem::create_directory("shut");
  WriteFile("shut/chart.png", "an earlier picture");
  namespace fs = std::filesystem;
  // Others may enter and read the folder but not create files in it.
  fs::permissions(dir.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions("shut", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // The mode comes to 0666, so anyone may write to the picture itself. Only the folder's mode
  // stands in the way of a replacement.
  fs::permissions("shut/chart.png", fs::perms::all & ~fs::perms::owner_exec &
                                        ~fs::perms::group_exec & ~fs::perms::others_exec);
  // Status and error text come back joined in one string, so a single comparison covers both.
  const std::string outcome = AsNobody([] {
    const ProgramResult run =
        RunProgram({"chart", "--figure", "figure.txt", "--out", "shut/chart.png"});
    return std::to_string(run.status) + " " + run.err;
  });
  EXPECT_EQ(outcome,
            std::string("1 constellation-lines: shut/chart.png: ") + NoReplacementMessage + "\n");
  EXPECT_EQ(ReadFile("shut/chart.png"), "an earlier picture");
}

// A link that another user planted in a sticky folder anyone may write to
// is not followed: the file it points at stays as it was.
TEST(ChartReplacement, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant a link as another user";
  TempDir dir;
  WriteHandMadeSky();
  namespace fs = std::filesystem;
  WriteFile("secret.png", "root's own file");
  fs::create_directory("sticky");
  fs::permissions("sticky", fs::perms::all | fs::perms::sticky_bit);
  // A relative target is resolved from the link's own folder, so this reaches the secret.png
  // beside sticky.
  fs::create_symlink("../secret.png", "sticky/chart.png");
  // lchown changes the owner of the link itself, where chown would follow it to secret.png.
  // Without the foreign owner the test would prove nothing, hence ASSERT.
  ASSERT_EQ(::lchown("sticky/chart.png", 65534, 65534), 0);
  const ProgramResult run =
      RunProgram({"chart", "--figure", "figure.txt", "--out", "sticky/chart.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            std::string("constellation-lines: sticky/chart.png: ") + ForeignLinkMessage + "\n");
  EXPECT_EQ(ReadFile("secret.png"), "root's own file");
}

// "--out -" writes the picture to stdout, the same bytes as the file; a list
// of constellations is the same as the option repeated.
TEST(ChartOutput, ToStdoutAndByAListOfConstellations) {
  TempDir dir;
  WriteHandMadeSky();
  for (const char* format : {"png", "svg"}) {
    const std::string file = std::string("chart.") + format;
    ASSERT_EQ(RunProgram({"chart", "--figure", "figure.txt", "--out", file}).status, 0);
    // With "-" there is no file ending to tell the format, so --format names it.
    const ProgramResult piped =
        RunProgram({"chart", "--figure", "figure.txt", "--format", format, "--out", "-"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, ReadFile(file)) << format;
  }
  // The dash must not have been taken as a file name.
  EXPECT_FALSE(std::filesystem::exists("-"));
  ASSERT_EQ(RunProgram({"chart", "--figure", "figure.txt", "--constellation", "Aaa",
                        "--constellation", "bbb", "--out", "two.png"})
                .status,
            0);
  ASSERT_EQ(RunProgram({"chart", "--figure", "figure.txt", "--constellation", "Aaa,bbb", "--out",
                        "list.png"})
                .status,
            0);
  EXPECT_EQ(ReadFile("list.png"), ReadFile("two.png"));
}

}  // namespace
}  // namespace vazivirire1::testing
