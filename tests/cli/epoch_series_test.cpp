// A series of epochs: each line file holds the bytes of a one-epoch run, the
// missing stars are logged once, and a failure names its epoch and keeps the
// files finished before it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/row_name.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

// Runs the program's convert over several epochs and checks its exit status, its messages and the
// files it leaves. Where bytes matter, the core runs one epoch at a time in a twin folder, and its
// one.cln is compared with the series' file for that epoch; each core run uses that same name, so
// CoreFiles must be read before the next RunCore. Other tests look at names, messages or
// leftovers. The helpers act on the working directory, which the whole process shares, so the
// folder object has to exist before files are arranged.
TEST(EpochSeries, EachLineFileIsTheOneEpochRunsBytes) {
  TwinFolders folders(CopySample);
  // The range -100000:2000:25500 gives five epochs (102000 / 25500 = 4 steps) and
  // 2100:2099.5:-0.25 gives three; with the two single epochs that makes ten.
  const ProgramResult cli =
      folders.RunCli({"convert", "--epoch", "2050.0", "--epochs", "-100000:2000:25500", "--epoch",
                      " 1991.5", "--epochs", "2100:2099.5:-0.25", "--lines", "lines {epoch}.cln"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(cli.out, "Completed!\n");
  EXPECT_EQ(cli.err, "") << "progress shows only on a terminal";

  // Range epochs by their shortest text; --epoch as typed, trimmed in the name.
  const std::vector<std::string> epochs = {"2050.0", "-100000", "-74500", "-49000",  "-23500",
                                           "2000",   "1991.5",  "2100",   "2099.75", "2099.5"};
  const auto files = folders.CliFiles();
  EXPECT_EQ(files.size(), epochs.size() + 3) << "figure, catalogue, error log and the lines";
  for (const std::string& epoch : epochs) {
    const RunOutcome core = folders.RunCore({"DefaultConstL.txt", "one.cln", epoch});
    ASSERT_TRUE(core.completed) << epoch << ": " << core.failure;
    const auto coreFiles = folders.CoreFiles();
    ASSERT_EQ(files.count("lines " + epoch + ".cln"), 1u) << epoch;
    EXPECT_EQ(files.at("lines " + epoch + ".cln"), coreFiles.at("one.cln")) << epoch;
    EXPECT_EQ(files.at("Error.txt"), coreFiles.at("Error.txt"));
  }
  // Far epochs differ, so the files are not all one.
  EXPECT_NE(files.at("lines -100000.cln"), files.at("lines 2000.cln"));
}

TEST(EpochSeries, LogsMissingStarsOnceAsOneRunWould) {
  auto arrange = [] {
    // The catalogue holds stars 1 and 2 alone, so two of the three segments below have an unknown
    // end, 9 and 08. Four epochs, 0 to 3000, must still give two log lines and not eight.
    WriteCatalogue({{"1", "82.5", "-12.25", "100", "-50", "10", "20"},
                    {"2", "180.5", "45.5", "", "", "", ""}});
    WriteFile("figure.txt",
              Segment("1", "2") + "\n" + Segment("9", "1") + "\n" + Segment("2", "08") + "\n");
  };
  TwinFolders folders(arrange);
  const ProgramResult cli = folders.RunCli(
      {"convert", "--figure", "figure.txt", "--epochs", "0:3000:1000", "--lines", "{epoch}.cln"});
  // Status 3 tells a finished run with stars missing from a failed one, which gives 1: the line
  // files are all there.
  EXPECT_EQ(cli.status, 3);
  EXPECT_EQ(cli.out, "Error! see Error.txt\n");
  EXPECT_EQ(cli.err, "");
  const RunOutcome core = folders.RunCore({"figure.txt", "one.cln", "3000"});
  ASSERT_TRUE(core.completed);
  const auto files = folders.CliFiles();
  EXPECT_EQ(files.at("Error.txt"),
            "HR9 not in Hipparcos, ignoring this point.\n"
            "HR08 not in Hipparcos, ignoring this point.\n");
  EXPECT_EQ(files.at("3000.cln"), folders.CoreFiles().at("one.cln"));
  for (const char* name : {"0.cln", "1000.cln", "2000.cln"}) EXPECT_EQ(files.count(name), 1u);
}

TEST(EpochSeries, AFailureNamesItsEpochAndKeepsTheFilesBefore) {
  TwinFolders folders([] {
    CopySample();
    WriteFile("l2100.cln", "earlier\n");
  });
  // 1e400 can be read as a number but overflows in the run, so 2000 is still finished. An
  // unreadable text, such as 20x0 further down, stops the series before a line file is written.
  const ProgramResult cli = folders.RunCli({"convert", "--epoch", "2000", "--epoch", "1e400",
                                            "--epoch", "2100", "--lines", "l{epoch}.cln"});
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.out, "");
  EXPECT_EQ(cli.err, "constellation-lines: epoch 1e400: Floating point overflow\n");
  const auto files = folders.CliFiles();
  EXPECT_GT(files.at("l2000.cln").size(), 20000u);
  EXPECT_EQ(files.count("l1e400.cln"), 0u);
  // 2100 is a valid epoch, but it comes after the failing one, so the file already under its name
  // must keep its old bytes.
  EXPECT_EQ(files.at("l2100.cln"), "earlier\n");
}

TEST(EpochSeries, ALaterEpochsFailureNamesTheEpochAndTheFile) {
  TwinFolders folders([] {
    CopySample();
    std::filesystem::create_directory("2.cln");
  });
  const ProgramResult cli =
      folders.RunCli({"convert", "--epochs", "1:3:1", "--lines", "{epoch}.cln"});
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.err, "constellation-lines: epoch 2: 2.cln: Is a directory\n");
  EXPECT_EQ(folders.CliFiles().count("1.cln"), 1u);
}

TEST(EpochSeries, AnEpochTextThatDoesNotReadStopsTheSeriesBeforeItStarts) {
  TwinFolders folders([] {
    CopySample();
    WriteFile("Error.txt", "earlier\n");
  });
  const ProgramResult cli = folders.RunCli({"convert", "--epoch", "2000", "--epoch", "20x0",
                                            "--epoch", "2100", "--lines", "l{epoch}.cln"});
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.err, "constellation-lines: epoch 20x0: \"20x0\" is an invalid float\n");
  EXPECT_EQ(folders.CliFiles().count("l2000.cln"), 0u);
  EXPECT_EQ(folders.CliFiles().at("Error.txt"), "earlier\n");
}

TEST(EpochSeries, ReadsTheFigureFileOnceForAllEpochs) {
  TwinFolders folders([] {
    CopySample();
    ::mkfifo("figure.pipe", 0600);
  });
  // A pipe gives its lines once; every epoch gets them all.
  const std::string fifo = (folders.CliFolder() / "figure.pipe").string();
  // Opening a pipe for writing waits until someone opens it for reading, so this must run beside
  // RunCli; in one thread the test would hang.
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const std::string figure = ReadFile(folders.CliFolder() / "DefaultConstL.txt");
    if (fd >= 0 && ::write(fd, figure.data(), figure.size()) < 0) ADD_FAILURE() << "write";
    if (fd >= 0) ::close(fd);
  });
  const ProgramResult cli = folders.RunCli({"convert", "--figure", "figure.pipe", "--epoch", "2000",
                                            "--epoch", "2100", "--lines", "l{epoch}.cln"});
  // If the program never opened the pipe, the writer still waits in its open and join would never
  // return. This reading end releases it, and O_NONBLOCK keeps this open from waiting in turn.
  const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // in case it was never read
  // The checks come after the join: a failed ASSERT returns from the test, and destroying a thread
  // that is not joined ends the process.
  writer.join();
  ::close(unblock);
  EXPECT_EQ(cli.status, 0) << cli.err;
  const RunOutcome core = folders.RunCore({"DefaultConstL.txt", "one.cln", "2100"});
  ASSERT_TRUE(core.completed);
  const auto files = folders.CliFiles();
  EXPECT_EQ(files.at("l2100.cln"), folders.CoreFiles().at("one.cln"));
  EXPECT_NE(files.at("l2000.cln"), files.at("l2100.cln"));
}

// Ranges are stepped in decimal: each name is FROM + k * STEP exactly.
struct RangeRow {
  std::string name;
  std::string range;
  std::vector<std::string> epochs;  // the names, in any order
  friend void PrintTo(const RangeRow& row, std::ostream* out) { *out << row.name; }
};

// Rows where binary arithmetic or a careless end test would show. In doubles 0.1 + 0.2 comes to
// 0.30000000000000004, which would end up in a file name. With 0:1:0.3 the next epoch, 1.2, lies
// past TO, so the series ends at 0.9 and TO itself is not added. A zero step is accepted where
// FROM equals TO, as in 5:5.0:0, which names its epoch 5.
std::vector<RangeRow> RangeRows() {
  return {
      {"tenths",
       "0:1:0.1",
       {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
      {"through zero", "-0.3:0.3:0.1", {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
      {"end reached exactly", "0.1:0.7:0.2", {"0.1", "0.3", "0.5", "0.7"}},
      {"downwards", "1:0.5:-0.25", {"1", "0.75", "0.5"}},
      {"end not reached", "0:1:0.3", {"0", "0.3", "0.6", "0.9"}},
      {"tiny step of one epoch", "2000:2000:1e-13", {"2000"}},
      {"one epoch whatever the step", "5:5.0:0", {"5"}},
      {"one epoch far out", "1e30:1e30:1", {"1000000000000000000000000000000"}},
      {"huge steps",
       "1e22:3e22:1e22",
       {"10000000000000000000000", "20000000000000000000000", "30000000000000000000000"}},
      {"digits beyond 64 bits",
       "-18446744073709551616.5:-18446744073709551615:0.75",
       {"-18446744073709551616.5", "-18446744073709551615.75", "-18446744073709551615"}},
      {"exponent and signs", "+2.5e1:-25E-0:-125e-1", {"25", "12.5", "0", "-12.5", "-25"}},
  };
}

class EpochRange : public ::testing::TestWithParam<RangeRow> {};

TEST_P(EpochRange, NamesEachEpochByItsExactDecimal) {
  TempDir dir;
  WriteCatalogue({{"1", "82.5", "-12.25", "100", "-50", "10", "20"}});
  WriteFile("figure.txt", Segment("1", "1") + "\n");
  const ProgramResult result = RunProgram({"convert", "--figure", "figure.txt", "--epochs",
                                           GetParam().range, "--lines", "{epoch}.cln"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::set<std::string> names;
  for (const auto& [name, bytes] : FolderSnapshot()) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".cln") {
      names.insert(name.substr(0, name.size() - 4));
    }
  }
  // Equal sets mean that no epoch is missing and none is extra, such as one step beyond TO.
  EXPECT_EQ(names, std::set<std::string>(GetParam().epochs.begin(), GetParam().epochs.end()));
}

INSTANTIATE_TEST_SUITE_P(Rows, EpochRange, ::testing::ValuesIn(RangeRows()), RowName());

// A right name does not prove a right value: adding 0.1 three times to -0.3 in doubles misses 0 by
// about 3e-17. So the bytes are compared with a core run that is given the name's text as its
// epoch.
TEST(EpochSeries, ARangeEpochHoldsWhatThatEpochAloneWrites) {
  TwinFolders folders(CopySample);
  const ProgramResult cli =
      folders.RunCli({"convert", "--epochs", "-0.3:0.3:0.1", "--lines", "l{epoch}.cln"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  for (const char* epoch : {"-0.3", "0", "0.1", "0.3"}) {
    ASSERT_TRUE(folders.RunCore({"DefaultConstL.txt", "one.cln", epoch}).completed);
    EXPECT_EQ(folders.CliFiles().at(std::string("l") + epoch + ".cln"),
              folders.CoreFiles().at("one.cln"))
        << epoch;
  }
}

// Were ../../x put into out/{epoch}.cln, the file would land as x.cln two folders above out. The
// bad text comes second, so the absence of 1990.cln shows that the texts are checked before the
// first file is written.
TEST(EpochSeries, ReadsEveryEpochBeforeAnyReachesAName) {
  TempDir dir;
  CopySample();
  std::filesystem::create_directories("deep/out");
  std::filesystem::current_path("deep");
  const ProgramResult result = RunProgram({"convert", "--figure", "../DefaultConstL.txt",
                                           "--catalogue", "../vlt_xhip_hr.dat", "--epoch", "1990",
                                           "--epoch", "../../x", "--lines", "out/{epoch}.cln"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "constellation-lines: epoch ../../x: \"../../x\" is an invalid float\n");
  std::filesystem::current_path("..");
  EXPECT_FALSE(std::filesystem::exists("x.cln"));
  EXPECT_FALSE(std::filesystem::exists("deep/out/1990.cln")) << "nothing is written";
  EXPECT_FALSE(std::filesystem::exists("deep/Error.txt"));
}

// A second run in the folder while a series goes on past its first epoch
// is refused: the series holds its error log to the end.
TEST(EpochSeries, HoldsTheErrorLogUntilTheLastEpoch) {
  TempDir dir;
  CopySample();
  // This makes 10001 epochs, so that the series is still at work when its first file appears.
  const int series = StartProgram({"convert", "--epochs", "0:100000:10", "--lines", "{epoch}.cln"});
  while (!std::filesystem::exists("0.cln")) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its process id once it has ended, so
    // a series that dies early fails the test instead of leaving it in this loop.
    ASSERT_EQ(waitpid(series, &status, WNOHANG), 0) << "the series ended early";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A stopped process keeps its open files and locks but gets no further, so the second run meets
  // it whatever the timing.
  ASSERT_EQ(kill(series, SIGSTOP), 0);
  int status = 0;
  // WUNTRACED makes waitpid return for a stop as well as for an end; WIFSTOPPED tells them apart.
  ASSERT_EQ(waitpid(series, &status, WUNTRACED), series);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the series was still running";

  const ProgramResult second = RunProgram({"convert", "--epoch", "1000", "--lines", "other.cln"});
  kill(series, SIGKILL);
  waitpid(series, &status, 0);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "constellation-lines: Error.txt is in use by another conversion\n");
  EXPECT_FALSE(std::filesystem::exists("other.cln"));
}

// Every epoch in flight holds a temporary file open: three hundred workers
// under a soft limit of 256 open files still complete.
TEST(EpochSeries, ManyWorkersUnderALowLimitOfOpenFiles) {
  TempDir dir;
  WriteCatalogue({{"1", "82.5", "-12.25", "100", "-50", "10", "20"}});
  WriteFile("figure.txt", Segment("1", "1") + "\n");
  struct rlimit earlier {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &earlier), 0);
  // Without privilege a process can raise its soft limit only up to the hard one, so the test
  // needs a hard limit with room to spare.
  if (earlier.rlim_max != RLIM_INFINITY && earlier.rlim_max < 4096) {
    GTEST_SKIP() << "hard limit of open files " << earlier.rlim_max;
  }
  // Copied so that the hard limit stays as it is: lowering it could not be undone without
  // privilege. The program inherits the limits of this process.
  struct rlimit low = earlier;
  low.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const ProgramResult result = RunProgram({"convert", "--figure", "figure.txt", "--jobs", "300",
                                           "--epochs", "1:800:1", "--lines", "{epoch}.cln"});
  setrlimit(RLIMIT_NOFILE, &earlier);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(FolderSnapshot().size(), 800u + 3) << "catalogue, figure, log and the lines";
}

TEST(EpochSeries, ShowsProgressOnlyOnATerminal) {
  TempDir dir;
  CopySample();
  const ProgramResult shown =
      RunProgramOnTerminal({"convert", "--epochs", "1:3:1", "--lines", "{epoch}.cln"});
  EXPECT_EQ(shown.status, 0);
  // Only the first and the last count are looked for; what else the terminal shows is left open.
  EXPECT_NE(shown.err.find("1/3 epochs"), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("3/3 epochs"), std::string::npos) << shown.err;
  const ProgramResult single = RunProgramOnTerminal({"convert"});
  EXPECT_EQ(single.status, 0);
  EXPECT_EQ(single.err, "") << "no progress for one epoch";
}

}  // namespace
}  // namespace vazivirire1::testing
