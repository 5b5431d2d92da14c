/*
 * Pins down the exact text thrown for an errno value and for a file name that is empty or too
 * long, comparing whole messages so that any change of wording fails.
 */
#include "files/file_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace vazivirire1 {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(FileErrorMessage, GivesTheFileLayerText) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"}, {EACCES, "Access denied"},
      {EPERM, "Access denied"},   {ENAMETOOLONG, "File name too long"},
      {EISDIR, "Is a directory"}, {ENOSPC, "No space left on device"},
  };
  for (const auto& [errnum, want] : cases) {
    EXPECT_EQ(FileErrorMessage(errnum), want) << "errno " << errnum;
    // Before C++20 a lambda cannot capture a structured binding by name, hence the copy under the
    // same name.
    EXPECT_THAT([errnum = errnum] { ThrowFileError(errnum); },
                ThrowsMessage<std::runtime_error>(StrEq(want)));
  }
}

TEST(CheckFileName, RefusesEmptyAndOverlongNames) {
  EXPECT_NO_THROW(CheckFileName("a"));
  EXPECT_NO_THROW(CheckFileName(std::string(255, 'a')));
  // 255 bytes pass and 256 do not, the two sides of NAME_MAX on Linux.
  const std::pair<std::string, const char*> refused[] = {
      {"", "File not found"},
      {std::string(256, 'a'), "File name too long"},
  };
  for (const auto& [name, want] : refused) {
    EXPECT_THAT([&name = name] { CheckFileName(name); },
                ThrowsMessage<std::runtime_error>(StrEq(want)))
        << "a name of " << name.size() << " bytes";
  }
}

}  // namespace
}  // namespace vazivirire1
