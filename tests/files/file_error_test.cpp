#include "files/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace vazivirire1 {
namespace {

TEST(FileErrorMessage, GivesTheFileLayerText) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "File not found"}, {EACCES, "Access denied"},
      {EPERM, "Access denied"},   {ENAMETOOLONG, "File name too long"},
      {EISDIR, "Is a directory"}, {ENOSPC, "No space left on device"},
  };
  for (const auto& [errnum, want] : cases) {
    EXPECT_EQ(FileErrorMessage(errnum), want) << "errno " << errnum;
    try {
      ThrowFileError(errnum);
      ADD_FAILURE() << "no throw for errno " << errnum;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), want);
    }
  }
}

TEST(CheckFileName, RefusesEmptyAndOverlongNames) {
  EXPECT_NO_THROW(CheckFileName("a"));
  EXPECT_NO_THROW(CheckFileName(std::string(255, 'a')));
  const std::pair<std::string, const char*> refused[] = {
      {"", "File not found"},
      {std::string(256, 'a'), "File name too long"},
  };
  for (const auto& [name, want] : refused) {
    try {
      CheckFileName(name);
      ADD_FAILURE() << "no throw for a name of " << name.size() << " bytes";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), want);
    }
  }
}

}  // namespace
}  // namespace vazivirire1
