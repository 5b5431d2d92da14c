// A series of epochs: each line file holds the bytes of a one-epoch run, the
// missing stars are logged once, and a failure names its epoch and keeps the
// files finished before it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "twin_folders.h"

namespace vazivirire1::testing {
namespace {

TEST(EpochSeries, EachLineFileIsTheOneEpochRunsBytes) {
  TwinFolders folders(CopySample);
  const ProgramResult cli =
      folders.RunCli({"convert", "--epoch", "2050.0", "--epochs", "-100000:2000:25500", "--epoch",
                      " 1991.5", "--epochs", "2100:2099.5:-0.25", "--lines", "lines {epoch}.cln"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  EXPECT_EQ(cli.out, "Completed!\n");
  EXPECT_EQ(cli.err, "") << "progress shows only on a terminal";

  // Range epochs by their shortest text; --epoch as typed.
  const std::vector<std::string> epochs = {"2050.0", "-100000", "-74500", "-49000",  "-23500",
                                           "2000",   " 1991.5", "2100",   "2099.75", "2099.5"};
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
    WriteCatalogue({{"1", "82.5", "-12.25", "100", "-50", "10", "20"},
                    {"2", "180.5", "45.5", "", "", "", ""}});
    WriteFile("figure.txt",
              Segment("1", "2") + "\n" + Segment("9", "1") + "\n" + Segment("2", "08") + "\n");
  };
  TwinFolders folders(arrange);
  const ProgramResult cli = folders.RunCli(
      {"convert", "--figure", "figure.txt", "--epochs", "0:3000:1000", "--lines", "{epoch}.cln"});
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
  const ProgramResult cli = folders.RunCli({"convert", "--epoch", "2000", "--epoch", "20x0",
                                            "--epoch", "2100", "--lines", "l{epoch}.cln"});
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.out, "");
  EXPECT_EQ(cli.err, "constellation-lines: epoch 20x0: \"20x0\" is an invalid float\n");
  const auto files = folders.CliFiles();
  EXPECT_GT(files.at("l2000.cln").size(), 20000u);
  EXPECT_EQ(files.count("l20x0.cln"), 0u);
  EXPECT_EQ(files.at("l2100.cln"), "earlier\n");
}

TEST(EpochSeries, OverflowAtALaterEpochEndsTheSeries) {
  TwinFolders folders(CopySample);
  const ProgramResult cli =
      folders.RunCli({"convert", "--epoch", "2000", "--epoch", "1e400", "--lines", "l{epoch}.cln"});
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.err, "constellation-lines: epoch 1e400: Floating point overflow\n");
  EXPECT_EQ(folders.CliFiles().count("l2000.cln"), 1u);
}

TEST(EpochSeries, RefusesAFigureFileThatCannotBeReadAgain) {
  TwinFolders folders([] {
    CopySample();
    WriteFile("l2000.cln", "earlier\n");
  });
  const ProgramResult cli = folders.RunCli({"convert", "--figure", "/dev/null", "--epoch", "2000",
                                            "--epoch", "2100", "--lines", "l{epoch}.cln"});
  EXPECT_EQ(cli.status, 1);
  EXPECT_EQ(cli.err,
            "constellation-lines: a series of epochs reads /dev/null once for each epoch, so it "
            "must be a regular file\n");
  EXPECT_EQ(folders.CliFiles().at("l2000.cln"), "earlier\n");
  EXPECT_EQ(folders.RunCli({"convert", "--figure", "/dev/null"}).status, 0)
      << "one epoch reads it once, as the window does";
}

TEST(EpochSeries, ShowsProgressOnlyOnATerminal) {
  TempDir dir;
  CopySample();
  const ProgramResult shown =
      RunProgramOnTerminal({"convert", "--epochs", "1:3:1", "--lines", "{epoch}.cln"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.err.find("1/3 epochs"), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("3/3 epochs"), std::string::npos) << shown.err;
  const ProgramResult single = RunProgramOnTerminal({"convert"});
  EXPECT_EQ(single.status, 0);
  EXPECT_EQ(single.err, "") << "no progress for one epoch";
}

}  // namespace
}  // namespace vazivirire1::testing
