// Charts of figure files by HIP number: the western sky culture draws the
// same picture as the shipped sample by HR number, and a HIP number the
// catalogue lacks is left out and listed with status 3.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

namespace fs = std::filesystem;

const fs::path Western = fs::path(VZV_TEST_DATA_DIR) / "skycultures" / "western";

TEST(ChartByHip, WesternIsTheSamplesPictureByHr) {
  TempDir dir;
  fs::copy_file(fs::path(VZV_SAMPLE_DIR) / "vlt_xhip_hr.dat", "vlt_xhip_hr.dat");
  fs::copy_file(fs::path(VZV_SAMPLE_DIR) / "DefaultConstL.txt", "DefaultConstL.txt");
  fs::copy_file(Western / "constellationship.fab", "western.fab");
  const std::vector<std::vector<std::string>> charts = {
      {"--epoch", "2000"},
      {"--epoch", "-50000"},
      {"--constellation", "Ori", "--constellation", "UMa", "--from", "-100000"},
  };
  for (const std::vector<std::string>& args : charts) {
    std::vector<std::string> hr = {"chart", "--out", "hr.svg"};
    std::vector<std::string> hip = {"chart",       "--figure-format", "hip",    "--figure",
                                    "western.fab", "--out",           "hip.svg"};
    hr.insert(hr.end(), args.begin(), args.end());
    hip.insert(hip.end(), args.begin(), args.end());
    const ProgramResult byHr = RunProgram(hr);
    ASSERT_EQ(byHr.status, 0) << byHr.err;
    const ProgramResult byHip = RunProgram(hip);
    ASSERT_EQ(byHip.status, 0) << byHip.err;
    EXPECT_TRUE(ReadFile("hip.svg") == ReadFile("hr.svg"))
        << "the pictures differ for " << ::testing::PrintToString(args);
  }
}

TEST(ChartByHip, MissingStarsAreLeftOutAndListed) {
  TempDir dir;
  fs::copy_file(fs::path(VZV_SAMPLE_DIR) / "vlt_xhip_hr.dat", "vlt_xhip_hr.dat");
  // HIP 32349 is Sirius; 1 and 999999 are not in the catalogue.
  WriteFile("figure.fab", "CMa 3 32349 1 999999 32349 32349 33579\n");
  const ProgramResult run = RunProgram(
      {"chart", "--figure-format", "hip", "--figure", "figure.fab", "--out", "chart.png"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err,
            "constellation-lines: HIP 1 not in the catalogue, ignoring this segment.\n"
            "constellation-lines: HIP 999999 not in the catalogue, ignoring this segment.\n");
}

}  // namespace
}  // namespace vazivirire1::testing
