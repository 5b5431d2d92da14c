#include "conversion/epoch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vazivirire1 {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// ElapsedYears(text) fails with message.
void ExpectFailure(const std::string& text, const std::string& message) {
  EXPECT_THAT([&] { ElapsedYears(text); }, ThrowsMessage<std::runtime_error>(StrEq(message)))
      << '"' << text << '"';
}

TEST(EpochTest, ElapsedYearsFromTheCatalogueEpoch) {
  const struct {
    const char* text;
    double t;
  } cases[] = {{"1991.5", 0.0},  {"2000", 8.5},     {" \t2000\r\n", 8.5}, {"+2000.0", 8.5},
               {"1000", -991.5}, {"2.0005e3", 9.0}, {"1991.5E0", 0.0},    {"-8.5", -2000.0}};
  for (const auto& c : cases) EXPECT_EQ(ElapsedYears(c.text), c.t) << c.text;
}

TEST(EpochTest, ReadAndSubtractedInExtendedPrecision) {
  // 1991.5 + 1e-13 lies within half a double ulp (2.3e-13) of 1991.5, so a
  // text read straight into a double would give t = 0.
  const double t = ElapsedYears("1991.5000000000001");
  EXPECT_NE(t, 0.0);
  EXPECT_NEAR(t, 1e-13, 2e-16);
}

TEST(EpochTest, TextThatDoesNotReadFailsQuotingItAsTyped) {
  for (const char* text : {"2000,0", " 2000,0 ", "", "  ", "abc", "1.2.3", "+", "e5", "2000y"}) {
    ExpectFailure(text, "\"" + std::string(text) + "\" is an invalid float");
  }
}

TEST(EpochTest, OverflowFails) {
  // 1e400 fits the 80-bit format but not t as a double; 1e5000 fits neither.
  for (const char* text : {"1e400", "-1e400", "1e5000", "-1e5000"}) {
    ExpectFailure(text, "Floating point overflow");
  }
  EXPECT_NO_THROW(ElapsedYears("1e300"));  // a far epoch alone is no overflow
}

}  // namespace
}  // namespace vazivirire1
