#include "files/held_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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
  std::string failure;
  try {
    HeldDescriptor held;
    held.Hold(-1, "Error.txt");  // as a descriptor the copy cannot be made of
  } catch (const std::exception& e) {
    failure = MessageNamingFile(e);
  }
  EXPECT_EQ(failure, "Error.txt: Bad file descriptor");
}

}  // namespace
}  // namespace vazivirire1
