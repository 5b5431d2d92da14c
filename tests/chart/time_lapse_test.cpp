// A time-lapse: chart at several epochs in one call writes, at each epoch,
// the bytes that a one-epoch chart writes; usage errors write nothing; a
// failure names its epoch and keeps the pictures before it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "program.h"
#include "sky_fixture.h"
#include "support/figure_segment.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

struct LapseRow {
  std::string name;
  std::vector<std::string> lapse;   // the options choosing the epochs
  std::vector<std::string> epochs;  // the epochs' names in the pictures' names
  std::vector<std::string> extra;   // further options of both calls
  std::string ending;               // ".png" or ".svg"
};

void PrintTo(const LapseRow& row, std::ostream* out) { *out << row.name; }

// An SVG's bytes without the number of its top group ("surfaceN"), which
// cairo counts over every surface a process makes; a PNG's as they are.
std::string WithoutSurfaceNumber(std::string picture) {
  const std::string group = "<g id=\"surface";
  const std::size_t at = picture.find(group);
  if (at == std::string::npos) return picture;
  const std::size_t digits = at + group.size();
  return picture.erase(digits, picture.find('"', digits) - digits);
}

class TimeLapseTest : public ::testing::TestWithParam<LapseRow> {};

TEST_P(TimeLapseTest, EachPictureIsTheOneEpochChart) {
  const LapseRow& row = GetParam();
  TempDir dir;
  WriteHandMadeSky();
  const std::size_t inputs = FolderSnapshot().size();
  std::vector<std::string> args = {"chart", "--figure", "figure.txt", "--jobs", "3"};
  args.insert(args.end(), row.extra.begin(), row.extra.end());
  std::vector<std::string> lapse = args;
  lapse.insert(lapse.end(), row.lapse.begin(), row.lapse.end());
  lapse.insert(lapse.end(), {"--out", "lapse{epoch}" + row.ending});
  const ProgramResult run = RunProgram(lapse);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  for (const std::string& epoch : row.epochs) {
    std::vector<std::string> one = args;
    one.insert(one.end(), {"--epoch", epoch, "--out", "one" + row.ending});
    ASSERT_EQ(RunProgram(one).status, 0) << epoch;
    const std::string frame = ReadFile("lapse" + epoch + row.ending);
    EXPECT_FALSE(frame.empty()) << epoch;
    EXPECT_TRUE(WithoutSurfaceNumber(frame) == WithoutSurfaceNumber(ReadFile("one" + row.ending)))
        << "the picture at " << epoch;
  }
  // Nothing else: the pictures named, the inputs and the last one-epoch chart.
  EXPECT_EQ(FolderSnapshot().size(), inputs + row.epochs.size() + 1);
}

const LapseRow LapseRows[] = {
    {"range of the sky",
     {"--epochs", "-20000:20000:10000"},
     {"-20000", "-10000", "0", "10000", "20000"},
     {},
     ".png"},
    {"epochs as typed", {"--epoch", "1e3", "--epoch", "2000.50"}, {"1e3", "2000.50"}, {}, ".png"},
    {"decimal steps",
     {"--epochs", "2000:2000.3:0.1"},
     {"2000", "2000.1", "2000.2", "2000.3"},
     {},
     ".svg"},
    {"sky with tracks",
     {"--epochs", "-40000:0:20000"},
     {"-40000", "-20000", "0"},
     {"--from", "-90000", "--size", "400x225"},
     ".png"},
    {"figures with tracks",
     {"--epochs", "0:50000:25000", "--epoch", "-3000"},
     {"0", "25000", "50000", "-3000"},
     {"--constellation", "Aaa", "--from", "-50000", "--size", "300x200"},
     ".png"},
    {"sky of date from a latitude",
     {"--epochs", "-40000:0:20000"},
     {"-40000", "-20000", "0"},
     {"--latitude", "40", "--ecliptic", "--size", "400x225"},
     ".png"},
    {"hemisphere of date",
     {"--epochs", "-40000:0:20000"},
     {"-40000", "-20000", "0"},
     {"--latitude", "-30", "--sidereal-time", "6", "--size", "300x300"},
     ".png"},
};

INSTANTIATE_TEST_SUITE_P(Lapses, TimeLapseTest, ::testing::ValuesIn(LapseRows), RowName());

struct RefusalRow {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string err;
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class TimeLapseRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

// Refused before any file is read or written.
TEST_P(TimeLapseRefusalTest, WritesNothing) {
  TempDir dir;
  WriteHandMadeSky();
  const auto before = FolderSnapshot();
  std::vector<std::string> args = {"chart", "--figure", "figure.txt"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ProgramResult run = RunProgram(args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), GetParam().err);
  EXPECT_EQ(FolderSnapshot(), before);
}

const RefusalRow RefusalRows[] = {
    {"no {epoch} in the name",
     {"--epochs", "0:10:5", "--out", "sky.png"},
     2,
     "constellation-lines: several epochs need {epoch} in the --out name\n"},
    {"stdout",
     {"--epoch", "1", "--epoch", "2", "--format", "png", "--out", "-"},
     2,
     "constellation-lines: several epochs need {epoch} in the --out name\n"},
    {"an epoch that is no number",
     {"--epoch", "1", "--epoch", "../x", "--out", "sky{epoch}.png"},
     1,
     "constellation-lines: epoch ../x: \"../x\" is an invalid float\n"},
    {"one name twice",
     {"--epoch", "5", "--epoch", " 5", "--out", "sky{epoch}.png"},
     2,
     "constellation-lines: the same output name twice: sky5.png\n"},
    {"bad jobs",
     {"--epochs", "0:10:5", "--jobs", "0", "--out", "sky{epoch}.png"},
     2,
     "constellation-lines: --jobs needs a whole number from 1 to 1024, not '0'\n"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, TimeLapseRefusalTest, ::testing::ValuesIn(RefusalRows),
                         RowName());

TEST(TimeLapse, ABadRangeIsChartsUsageError) {
  TempDir dir;
  const ProgramResult run = RunProgram({"chart", "--epochs", "0:10", "--out", "s{epoch}.png"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("for --epochs"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("constellation-lines chart"), std::string::npos)
      << "the usage line is chart's: " << run.err;
}

// A picture that cannot be written stops the series at its epoch: the ones
// before it are in place, the later ones are not written.
TEST(TimeLapse, AFailureKeepsThePicturesBeforeIt) {
  TempDir dir;
  WriteHandMadeSky();
  std::filesystem::create_directory("sky30.png");
  const std::size_t inputs = FolderSnapshot().size();
  const ProgramResult run = RunProgram({"chart", "--figure", "figure.txt", "--epochs", "0:50:10",
                                        "--jobs", "2", "--out", "sky{epoch}.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "constellation-lines: epoch 30: sky30.png: Is a directory\n");
  for (const char* kept : {"sky0.png", "sky10.png", "sky20.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(kept)) << kept;
  }
  for (const char* left : {"sky40.png", "sky50.png"}) {
    EXPECT_FALSE(std::filesystem::exists(left)) << left;
  }
  // No temporary file is left behind.
  EXPECT_EQ(FolderSnapshot().size(), inputs + 3);
}

// A time-lapse over the pictures of an earlier one, more of them than are
// put in place at once: each is replaced by the new picture (a second name
// of an earlier one keeps the earlier bytes), and nothing else is left.
TEST(TimeLapse, ReplacesThePicturesOfAnEarlierOne) {
  TempDir dir;
  WriteHandMadeSky();
  const std::vector<std::string> lapse = {"chart",    "--figure", "figure.txt",
                                          "--epochs", "0:38:2",   "--jobs",
                                          "3",        "--out",    "sky{epoch}.png"};
  std::vector<std::string> earlier = lapse;
  earlier.insert(earlier.end(), {"--size", "60x40"});
  ASSERT_EQ(RunProgram(earlier).status, 0);
  ASSERT_EQ(::link("sky20.png", "kept.png"), 0);
  const std::string earlier20 = ReadFile("sky20.png");
  const std::size_t before = FolderSnapshot().size();
  std::vector<std::string> later = lapse;
  later.insert(later.end(), {"--size", "90x50"});
  const ProgramResult run = RunProgram(later);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* epoch : {"0", "20", "38"}) {
    ASSERT_EQ(RunProgram({"chart", "--figure", "figure.txt", "--size", "90x50", "--epoch", epoch,
                          "--out", "one.png"})
                  .status,
              0);
    EXPECT_TRUE(ReadFile(std::string("sky") + epoch + ".png") == ReadFile("one.png")) << epoch;
  }
  EXPECT_TRUE(ReadFile("kept.png") == earlier20);
  EXPECT_EQ(FolderSnapshot().size(), before + 1);  // and one.png
}

TEST(TimeLapse, MissingStarsAreListedOnce) {
  TempDir dir;
  WriteHandMadeSky();
  WriteFile("figure.txt", ReadFile("figure.txt") + Segment("9", "1", "Aaa  ") + "\n");
  const ProgramResult run = RunProgram(
      {"chart", "--figure", "figure.txt", "--epochs", "0:40:10", "--out", "sky{epoch}.svg"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "constellation-lines: HR9 not in Hipparcos, ignoring this point.\n");
  EXPECT_TRUE(std::filesystem::is_regular_file("sky40.svg"));
}

// The figure file is read once: a pipe serves every epoch.
TEST(TimeLapse, ReadsTheFigureFileOnce) {
  TempDir dir;
  WriteHandMadeSky();
  ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
  const std::string fifo = (std::filesystem::current_path() / "pipe.txt").string();
  const std::string figure = ReadFile("figure.txt");
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd >= 0 && ::write(fd, figure.data(), figure.size()) < 0) ADD_FAILURE() << "write";
    if (fd >= 0) ::close(fd);
  });
  const ProgramResult run = RunProgram(
      {"chart", "--figure", "pipe.txt", "--epochs", "0:20:10", "--out", "pipe{epoch}.png"});
  const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // in case it was never read
  writer.join();
  ::close(unblock);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(
      RunProgram({"chart", "--figure", "figure.txt", "--epoch", "20", "--out", "one.png"}).status,
      0);
  EXPECT_TRUE(ReadFile("pipe20.png") == ReadFile("one.png"));
}

}  // namespace
}  // namespace vazivirire1::testing
