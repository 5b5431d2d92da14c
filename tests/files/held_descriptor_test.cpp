#include "files/held_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/file_failure.h"

namespace vazivirire1 {
namespace {

// A descriptor of a fresh file, and a second open of it (its own lock).
struct TwoOpens {
  std::string name = ::testing::TempDir() + "held_descriptor_test.txt";
  int first = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  int second = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
  ~TwoOpens() {
    ::close(second);
    std::remove(name.c_str());
  }
};

TEST(HeldDescriptor, KeepsTheLockOfAClosedDescriptorUntilItGoes) {
  TwoOpens file;
  ASSERT_EQ(::flock(file.first, LOCK_EX | LOCK_NB), 0);
  {
    HeldDescriptor held;
    held.Hold(file.first, file.name);
    ::close(file.first);
    EXPECT_NE(::flock(file.second, LOCK_EX | LOCK_NB), 0) << "the lock went with the first";
  }
  EXPECT_EQ(::flock(file.second, LOCK_EX | LOCK_NB), 0) << "the lock outlived its holder";
}

TEST(HeldDescriptor, ACopyThatCannotBeMadeNamesTheFile) {
  TwoOpens file;
  // The soft limit of open files just below the next free descriptor.
  const int next = ::dup(file.first);
  ASSERT_GE(next, 0);
  ::close(next);
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
  struct rlimit low = before;
  low.rlim_cur = static_cast<rlim_t>(next);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::string failure;
  try {
    HeldDescriptor held;
    held.Hold(file.first, "Error.txt");
  } catch (const std::exception& e) {
    failure = MessageNamingFile(e);
  }
  ::setrlimit(RLIMIT_NOFILE, &before);
  ::close(file.first);
  EXPECT_EQ(failure, "Error.txt: Too many open files");
}

}  // namespace
}  // namespace vazivirire1
