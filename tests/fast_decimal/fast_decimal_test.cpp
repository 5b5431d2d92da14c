// Differential test of the fast decimal reader: over millions of generated
// texts it must agree bit for bit with ReadDecimalFull and with an
// independent reference (the rule as a regular expression, strtold_l for the
// value): validity, overflow failure, overflow flag, the 80-bit value and the
// value rounded to double.

#include "catalogue/fast_decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "catalogue/full_decimal.h"
#include "decimal_cases.h"
#include "decimal_outcome.h"

namespace vazivirire1::testing {
namespace {

struct Counts {
  long texts = 0;
  long invalid = 0;
  long exactPath = 0;
  long fullConversion = 0;
  long overflow = 0;
  long doubleOverflow = 0;
};

// Runs under a locale whose decimal separator is a comma, so that a reader
// that leaned on the process's locale would fail.
class FastDecimal : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::setlocale(LC_ALL, nullptr);
    old_ = old != nullptr ? old : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing: run scripts/setup-debian.sh";
  }
  void TearDown() override { std::setlocale(LC_ALL, old_.c_str()); }

  // Compares one text; on the first difference, records it and stops.
  void Check(const std::string& text) {
    if (failure_) return;
    const DecimalOutcome fast = Read(ReadDecimal, text);
    const DecimalOutcome full = Read(ReadDecimalFull, text);
    const DecimalOutcome reference = Reference(text);
    std::optional<std::string> difference = Difference(fast, full);
    const char* against = "ReadDecimalFull";
    if (!difference) {
      difference = Difference(fast, reference);
      against = "the reference";
    }
    if (difference) {
      failure_ = "text " + Quote(text) + ": " + *difference + " differs from " + against +
                 "\n  fast:      " + Describe(fast) + "\n  ReadDecimalFull: " + Describe(full) +
                 "\n  reference: " + Describe(reference);
      return;
    }
    Count(text, fast);
  }

  void Finish(const char* family) {
    ASSERT_FALSE(failure_) << *failure_;
    std::printf(
        "%s: %ld texts, %ld invalid, %ld exact path, %ld full conversion "
        "(%ld overflow, %ld overflow to double)\n",
        family, counts_.texts, counts_.invalid, counts_.exactPath, counts_.fullConversion,
        counts_.overflow, counts_.doubleOverflow);
    EXPECT_GT(counts_.texts, 0);
  }

  TextSink Sink() {
    return [this](const std::string& text) { Check(text); };
  }

  Counts counts_;

 private:
  void Count(const std::string& text, const DecimalOutcome& outcome) {
    ++counts_.texts;
    if (!outcome.valid) {
      ++counts_.invalid;
      return;
    }
    ++(TakesExactPath(text) ? counts_.exactPath : counts_.fullConversion);
    if (outcome.overflow) ++counts_.overflow;
    if (outcome.doubleOverflow) ++counts_.doubleOverflow;
  }

  std::string old_;
  std::optional<std::string> failure_;
};

TEST_F(FastDecimal, AgreesOnCatalogueFields) {
  CatalogueFields(1'200'000, Sink());
  Finish("catalogue fields");
  EXPECT_EQ(counts_.fullConversion, 0) << "every catalogue field should take the exact path";
}

TEST_F(FastDecimal, AgreesOnEveryDigitCount) {
  DigitCounts(40'000, Sink());
  Finish("digit counts 1..25");
  EXPECT_GT(counts_.fullConversion, 0);
}

TEST_F(FastDecimal, AgreesWithExponents) {
  Exponents(600'000, Sink());
  Finish("exponents");
  EXPECT_GT(counts_.exactPath, 0);
  EXPECT_GT(counts_.fullConversion, 0);
}

TEST_F(FastDecimal, AgreesNearTheLimitsOfDoubleAndExtended) {
  Limits(300'000, Sink());
  Finish("limits");
  EXPECT_GT(counts_.overflow, 0);
  EXPECT_GT(counts_.doubleOverflow, 0);
}

TEST_F(FastDecimal, AgreesOnTextsThatNeedTheFullConversion) {
  FallbackCases(300'000, Sink());
  Finish("fallback");
  EXPECT_GT(counts_.fullConversion, counts_.exactPath);
}

TEST_F(FastDecimal, AgreesOnSyntax) {
  SyntaxCases(600'000, Sink());
  Finish("syntax");
  EXPECT_GT(counts_.invalid, 0);
  EXPECT_GT(counts_.texts - counts_.invalid, 0);
}

}  // namespace
}  // namespace vazivirire1::testing
