// The project's integer and decimal rules against the plain references, on
// millions of generated texts and on every short text over small alphabets.
// The project's routines run under a decimal-comma locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "number_rules_differential.h"
#include "number_text_generator.h"

namespace vazivirire1::testing {
namespace {

class NumberRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Fewer texts under AddressSanitizer, which makes every call many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned long long GeneratedTexts = 400000;
#else
constexpr unsigned long long GeneratedTexts = 3000000;
#endif

TEST_F(NumberRules, AgreeWithTheReferenceOnGeneratedTexts) {
  constexpr std::uint64_t seed = 0x5eed2024;
  NumberTextGenerator generator(seed);
  NumberRulesDifferential differential;
  for (unsigned long long i = 0; i < GeneratedTexts; ++i) {
    if (!differential.Check(generator.Next())) {
      FAIL() << "text " << i << " of seed " << seed << ": " << differential.failure();
    }
  }
  differential.Print("generated");
  // The generator must reach every outcome, or the comparison proves little.
  EXPECT_GT(differential.integerValid, GeneratedTexts / 20);
  EXPECT_GT(differential.integerOutOfRange, GeneratedTexts / 1000);
  EXPECT_GT(differential.decimalValid, GeneratedTexts / 10);
  EXPECT_GT(differential.decimalDoubleOverflow, GeneratedTexts / 1000);
  EXPECT_GT(differential.decimalExtendedOverflow, GeneratedTexts / 1000);
}

TEST_F(NumberRules, AgreeWithTheReferenceOnEveryShortText) {
  NumberRulesDifferential differential;
  bool agreed = true;
  auto check = [&](const std::string& text) {
    if (agreed && !differential.Check(text)) agreed = false;
  };
  // Up to four bytes over the bytes that matter to either rule.
  ForEachText(std::string("019afgxX$%&+-.eE, ") + '\t' + '\0' + "\xff", 4, check);
  // Up to six bytes over the shapes of a decimal number.
  ForEachText("07.e-x,", 6, check);
  ASSERT_TRUE(agreed) << differential.failure();
  differential.Print("exhaustive");
}

}  // namespace
}  // namespace vazivirire1::testing
