/*
 * Checks that ErrorReportText closes a message with a full stop unless it is empty or already ends
 * in one, then appends the fixed advice. The whole text is compared, so a changed word in the
 * advice fails too.
 */
#include <gtest/gtest.h>

#include "platform/error_report.h"

namespace vazivirire1 {
namespace {

const char* const kAdvice =
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";

TEST(ErrorReportText, FullStopAddedOnlyWhereMissing) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"\"2000,0\" is an invalid float", "\"2000,0\" is an invalid float."},
      {"File not found", "File not found."},
      {"Ends in one.", "Ends in one."},
      {"Ends in two..", "Ends in two.."},
      {".", "."},
      {"x", "x."},
      {"", ""},  // no full stop: the text begins with the empty line
  };
  for (const Case& c : cases) {
    // The std::string is needed because two char pointers cannot be added.
    EXPECT_EQ(ErrorReportText(c.message), std::string(c.shown) + kAdvice)
        << "message: " << c.message;
  }
}

}  // namespace
}  // namespace vazivirire1
