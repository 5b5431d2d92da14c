// The project's integer and decimal rules against the plain references, on
// millions of generated texts and on every short text over a small alphabet.
// The project's routines run under a decimal-comma locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "number_text_generator.h"
#include "reference_decimal.h"
#include "reference_integer.h"

namespace vazivirire1::testing {
namespace {

// The text with every byte outside printable ASCII as \xNN.
std::string Shown(const std::string& text) {
  std::string shown = "\"";
  for (const unsigned char c : text) {
    if (c >= 0x21 && c < 0x7f && c != '\\' && c != '"') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown + "\"";
}

std::string ShownExtended(long double v) {
  char text[80];
  std::snprintf(text, sizeof text, "%.21Le (%La)", v, v);
  return text;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Leading and trailing bytes of code 0..32 removed, by a different route than
// the project's TrimControls.
std::string ReferenceTrim(const std::string& text) {
  std::string controls;
  for (int c = 0; c <= 32; ++c) controls += static_cast<char>(c);
  const std::size_t first = text.find_first_not_of(controls);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(controls) - first + 1);
}

std::string Describe(const DecimalVerdict& v) {
  switch (v.kind) {
    case DecimalVerdict::Invalid:
      return "invalid";
    case DecimalVerdict::ExtendedOverflow:
      return "overflow beyond the 80-bit range";
    default:
      return "valid " + ShownExtended(v.extended) +
             (v.doubleOverflow ? ", double overflow" : ", double " + ShownExtended(v.rounded));
  }
}

// What the project's routines make of a trimmed text, in the reference's terms.
DecimalVerdict ProjectDecimal(std::string_view text) {
  DecimalVerdict verdict;
  long double value = 0.0L;
  try {
    if (!TryParseDecimal(text, value)) return verdict;
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()) != FloatOverflowMessage) throw;
    verdict.kind = DecimalVerdict::ExtendedOverflow;
    return verdict;
  }
  verdict.kind = DecimalVerdict::Valid;
  verdict.extended = value;
  try {
    verdict.rounded = RoundToDouble(value);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()) != FloatOverflowMessage) throw;
    verdict.doubleOverflow = true;
  }
  return verdict;
}

bool SameDecimal(const DecimalVerdict& a, const DecimalVerdict& b) {
  if (a.kind != b.kind) return false;
  if (a.kind != DecimalVerdict::Valid) return true;
  return SameBits(a.extended, b.extended) && a.doubleOverflow == b.doubleOverflow &&
         (a.doubleOverflow || SameBits(a.rounded, b.rounded));
}

// Runs both rules of both sides on each text and counts the outcomes.
class Differential {
 public:
  // False, with the difference in failure(), at the first disagreement.
  bool Check(const std::string& raw) {
    ++texts_;
    const std::string_view trimmed = TrimControls(raw);
    const std::string expectedTrim = ReferenceTrim(raw);
    if (trimmed != expectedTrim) {
      failure_ = "trim of " + Shown(raw) + ": project " + Shown(std::string(trimmed)) +
                 ", reference " + Shown(expectedTrim);
      return false;
    }
    return CheckInteger(expectedTrim) && CheckDecimal(expectedTrim);
  }

  const std::string& failure() const { return failure_; }

  void Print(const char* what) const {
    std::printf(
        "%s: %llu texts; integer rule: %llu valid, %llu out of the 32-bit range, %llu invalid; "
        "decimal rule: %llu valid, %llu beyond double, %llu beyond the 80-bit range, %llu invalid\n",
        what, texts_, integerValid_, integerOutOfRange_, integerInvalid_, decimalValid_,
        decimalDoubleOverflow_, decimalExtendedOverflow_, decimalInvalid_);
  }

  unsigned long long integerValid() const { return integerValid_; }
  unsigned long long integerOutOfRange() const { return integerOutOfRange_; }
  unsigned long long decimalValid() const { return decimalValid_; }
  unsigned long long decimalDoubleOverflow() const { return decimalDoubleOverflow_; }
  unsigned long long decimalExtendedOverflow() const { return decimalExtendedOverflow_; }

 private:
  bool CheckInteger(const std::string& text) {
    std::int32_t expected = 0;
    const IntegerVerdict verdict = ReferenceInteger(text, expected);
    std::int32_t value = 0;
    const bool ok = TryParseInteger(text, value);
    if (ok != (verdict == IntegerVerdict::Valid) || (ok && value != expected)) {
      failure_ = "integer " + Shown(text) + ": project " +
                 (ok ? "valid " + std::to_string(value) : std::string("refused")) + ", reference " +
                 (verdict == IntegerVerdict::Valid        ? "valid " + std::to_string(expected)
                  : verdict == IntegerVerdict::OutOfRange ? "out of range"
                                                          : "invalid");
      return false;
    }
    if (verdict == IntegerVerdict::Valid) ++integerValid_;
    if (verdict == IntegerVerdict::OutOfRange) ++integerOutOfRange_;
    if (verdict == IntegerVerdict::Invalid) ++integerInvalid_;
    return true;
  }

  bool CheckDecimal(const std::string& text) {
    const DecimalVerdict expected = ReferenceDecimal(text);
    const DecimalVerdict seen = ProjectDecimal(text);
    if (!SameDecimal(expected, seen)) {
      failure_ = "decimal " + Shown(text) + ": project " + Describe(seen) + ", reference " +
                 Describe(expected);
      return false;
    }
    if (expected.kind == DecimalVerdict::Invalid) ++decimalInvalid_;
    if (expected.kind == DecimalVerdict::ExtendedOverflow) ++decimalExtendedOverflow_;
    if (expected.kind == DecimalVerdict::Valid) ++(expected.doubleOverflow ? decimalDoubleOverflow_ : decimalValid_);
    return true;
  }

  unsigned long long texts_ = 0;
  unsigned long long integerValid_ = 0, integerOutOfRange_ = 0, integerInvalid_ = 0;
  unsigned long long decimalValid_ = 0, decimalDoubleOverflow_ = 0, decimalExtendedOverflow_ = 0,
                     decimalInvalid_ = 0;
  std::string failure_;
};

// The project's routines see a decimal-comma locale for the whole test.
class NumberRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Fewer texts under the sanitizers, which make every call many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned long long GeneratedTexts = 400000;
#else
constexpr unsigned long long GeneratedTexts = 3000000;
#endif

TEST_F(NumberRules, AgreeWithTheReferenceOnGeneratedTexts) {
  constexpr std::uint64_t seed = 0x5eed2024;
  NumberTextGenerator generator(seed);
  Differential differential;
  for (unsigned long long i = 0; i < GeneratedTexts; ++i) {
    if (!differential.Check(generator.Next())) {
      FAIL() << "text " << i << " of seed " << seed << ": " << differential.failure();
    }
  }
  differential.Print("generated");
  // The generator must reach every outcome, or the comparison proves little.
  EXPECT_GT(differential.integerValid(), GeneratedTexts / 20);
  EXPECT_GT(differential.integerOutOfRange(), GeneratedTexts / 1000);
  EXPECT_GT(differential.decimalValid(), GeneratedTexts / 10);
  EXPECT_GT(differential.decimalDoubleOverflow(), GeneratedTexts / 1000);
  EXPECT_GT(differential.decimalExtendedOverflow(), GeneratedTexts / 1000);
}

TEST_F(NumberRules, AgreeWithTheReferenceOnEveryShortText) {
  Differential differential;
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
