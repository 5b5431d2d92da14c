/*
 * Checks how a star's number is read from text: which spellings convert, and that any other text
 * fails with a message quoting it whole.
 */
#include "conversion/star_number.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "files/quoting_failure.h"

namespace vazivirire1 {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(StarNumberTest, FollowsTheIntegerRule) {
  // The prefixes choose the base: "$" and "0x" are hexadecimal, "%" binary and "&" octal, so "&17"
  // is 8 + 7 = 15.
  const struct {
    const char* text;
    std::int32_t hr;
  } cases[] = {{"12", 12},   {"00012", 12}, {"+7", 7},   {"-5", -5},      {"$1F", 31},
               {"0x10", 16}, {"%101", 5},   {"&17", 15}, {"99999", 99999}};
  for (const auto& c : cases) EXPECT_EQ(StarNumber(c.text), c.hr) << c.text;
}

TEST(StarNumberTest, AnyOtherTextFailsQuotingIt) {
  for (const char* text : {"", "12 3", "12a", "1.0", "+", "0x", "1,2"}) {
    EXPECT_THAT([&] { StarNumber(text); },
                ThrowsMessage<std::runtime_error>(
                    StrEq("\"" + std::string(text) + "\" is an invalid integer")));
  }
}

TEST(StarNumberTest, TextWithANulIsQuotedWhole) {
  // An octal escape takes at most three digits, so the bytes are 1, 2, NUL and 3. The length must
  // be given, or the string would end at the NUL.
  const std::string text("12\0003", 4);
  try {
    StarNumber(text);
    ADD_FAILURE() << "converted";
  } catch (const QuotingFailure& failure) {
    // Message() is compared because what() is a C string and would appear to end at the NUL.
    EXPECT_EQ(failure.Message(), "\"" + text + "\" is an invalid integer");
  }
}

}  // namespace
}  // namespace vazivirire1
