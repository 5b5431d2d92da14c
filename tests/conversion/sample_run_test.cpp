// A whole run on the shipped sample, checked against a simple model of the
// motion written independently of the code under test, and repeated under a
// decimal-comma locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/constants.h"
#include "run_fixture.h"

namespace vazivirire1 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunOutcome;
using testing::RunTest;

constexpr double DegToRad = static_cast<double>(RadiansPerDegree);
constexpr double MasToDeg = 1.0 / 3.6e6;

struct SkyPlace {
  double raDeg;
  double deDeg;
};

// Columns first..last (from 1) of line as a number, read in the "C" locale.
double Field(const std::string& line, std::size_t first, std::size_t last) {
  return std::strtod(line.substr(first - 1, last - first + 1).c_str(), nullptr);
}

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every star of the catalogue at the epoch, moved along a straight line in
// ra and de: good to far below the printed decimals over a few years.
std::map<int, SkyPlace> LinearModel(const std::string& catalogue, double years) {
  std::map<int, SkyPlace> places;
  const std::vector<std::string> lines = LinesOf(catalogue);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int hr = static_cast<int>(Field(line, 27, 30));
    const double ra = Field(line, 49, 60);
    const double de = Field(line, 62, 73);
    const double pmra = line.size() >= 82 ? Field(line, 82, 89) : 0.0;
    const double pmde = line.size() >= 91 ? Field(line, 91, 98) : 0.0;
    places[hr] = {ra + pmra * MasToDeg * years / std::cos(de * DegToRad),
                  de + pmde * MasToDeg * years};
  }
  return places;
}

// Angle between two places, in arcseconds.
double SeparationArcsec(SkyPlace a, SkyPlace b) {
  auto unit = [](SkyPlace p, double v[3]) {
    v[0] = std::cos(p.deDeg * DegToRad) * std::cos(p.raDeg * DegToRad);
    v[1] = std::cos(p.deDeg * DegToRad) * std::sin(p.raDeg * DegToRad);
    v[2] = std::sin(p.deDeg * DegToRad);
  };
  double u[3];
  double v[3];
  unit(a, u);
  unit(b, v);
  const double cross =
      std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
  const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  return std::atan2(cross, dot) / DegToRad * 3600;
}

class SampleRunTest : public RunTest {
 protected:
  void SetUp() override {
    for (const char* name : {"vlt_xhip_hr.dat", "DefaultConstL.txt"}) {
      fs::copy_file(fs::path(VZV_SAMPLE_DIR) / name, dir() / name);
    }
  }
  RunOutcome RunSample() { return Run({"DefaultConstL.txt", "DefaultConstL.cln", "2000"}); }
};

TEST_F(SampleRunTest, EverySegmentOfTheSampleAtEpoch2000) {
  const RunOutcome outcome = RunSample();
  ASSERT_EQ(outcome.failure, "");
  EXPECT_EQ(outcome.statuses, (std::vector<std::string>{"", "Completed!"}));
  EXPECT_EQ(ReadFile("Error.txt"), "");

  const std::string output = ReadFile("DefaultConstL.cln");
  const std::vector<std::string> lines = LinesOf(output);
  ASSERT_EQ(lines.size(), 676u);
  EXPECT_EQ(output.size(), 676u * 36);

  // The segments in figure-file order, each end where the model puts it.
  const std::map<int, SkyPlace> model = LinearModel(ReadFile("vlt_xhip_hr.dat"), 8.5);
  std::size_t index = 0;
  for (const std::string& figure : LinesOf(ReadFile("DefaultConstL.txt"))) {
    if (figure.empty() || figure[0] == ';') continue;
    ASSERT_LT(index, lines.size());
    const std::string& line = lines[index++];
    SCOPED_TRACE(figure + " -> " + line);
    ASSERT_EQ(line.size(), 35u);
    const int hr[2] = {std::atoi(figure.substr(5, 5).c_str()),
                       std::atoi(figure.substr(12, 5).c_str())};
    double values[4];
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %lf", &values[0], &values[1], &values[2],
                          &values[3]),
              4);
    for (int end = 0; end < 2; ++end) {
      const SkyPlace got{values[2 * end] * 15, values[2 * end + 1]};
      EXPECT_LT(SeparationArcsec(got, model.at(hr[end])), 0.5) << "HR " << hr[end];
    }
  }
  EXPECT_EQ(index, lines.size());
}

TEST_F(SampleRunTest, SameBytesUnderADecimalCommaLocale) {
  ASSERT_EQ(RunSample().failure, "");
  const std::string inC = ReadFile("DefaultConstL.cln");

  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locale de_DE.UTF-8 missing";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  const RunOutcome outcome = RunSample();
  std::setlocale(LC_ALL, before.c_str());

  EXPECT_STREQ(probe, "0,5");
  EXPECT_EQ(outcome.failure, "");
  EXPECT_EQ(ReadFile("DefaultConstL.cln"), inC);
}

}  // namespace
}  // namespace vazivirire1
