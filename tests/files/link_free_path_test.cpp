// A name resolved part by part: the file the kernel would reach, named with
// no link left in it, and the sticky-folder rule applied to every link on
// the way (the rule's users are tests/hardening/hostile_users.py).

#include "files/link_free_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_failure.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

namespace fs = std::filesystem;

struct Resolution {
  std::string name;
  std::string path;     // what LinkFreePath gives, or empty when it throws
  bool exists;          // when it does not throw
  std::string failure;  // its message when it throws
};

// d/ (a folder), d/f (a file), and links to them and beyond.
void Arrange() {
  fs::create_directories("d/e");
  testing::WriteFile("d/f", "x");
  fs::create_directory_symlink("d", "toD");           // relative, in the working folder
  fs::create_directory_symlink("e", "d/toE");         // relative to the folder holding it
  fs::create_directory_symlink("../../d", "d/e/up");  // ".." inside a link
  fs::create_symlink("toD/f", "chain");               // a link through a link
  fs::create_symlink("missing/x", "dangling");        // to a missing folder
  fs::create_symlink("d/new", "toNew");               // to a file not made yet
  fs::create_symlink("loop2", "loop1");
  fs::create_symlink("loop1", "loop2");
}

TEST(LinkFreePath, ResolvesEveryPartAsTheKernelWould) {
  testing::TempDir dir;
  Arrange();
  const std::string here = fs::current_path().string();
  const std::vector<Resolution> rows = {
      {"d/f", "d/f", true, ""},
      {"toD/f", "d/f", true, ""},
      {"chain", "d/f", true, ""},
      {"toD/toE", "d/e", true, ""},
      {"d/e/up/f", "d/f", true, ""},
      {"toD/e/../f", "d/f", true, ""},
      {"toD/toE/../f", "d/f", true, ""},
      {"./toD/./new", "d/new", false, ""},
      {"toNew", "d/new", false, ""},
      {"../" + fs::current_path().filename().string() + "/toD/f",
       "../" + fs::current_path().filename().string() + "/d/f", true, ""},
      {here + "/toD/f", here + "/d/f", true, ""},
      {".", ".", true, ""},
      {"d/e/..", "d", true, ""},
  };
  for (const Resolution& row : rows) {
    bool exists = !row.exists;
    struct stat info;
    EXPECT_EQ(LinkFreePath(row.name, exists, info), row.path) << row.name;
    EXPECT_EQ(exists, row.exists) << row.name;
    if (exists) {
      struct stat real;
      ASSERT_EQ(::stat(row.name.c_str(), &real), 0) << row.name;
      EXPECT_TRUE(info.st_ino == real.st_ino && info.st_dev == real.st_dev) << row.name;
    }
  }
}

TEST(LinkFreePath, RefusesWhatTheKernelRefuses) {
  testing::TempDir dir;
  Arrange();
  const std::vector<Resolution> rows = {
      {"dangling", "", false, "File not found"},
      {"missing/x", "", false, "File not found"},
      {"d/f/x", "", false, "Not a directory"},
      {"d/f/", "", false, "Not a directory"},
      {"new/", "", false, "File not found"},
      {"loop1", "", false, "Too many levels of symbolic links"},
      {"toD/../loop2/x", "", false, "Too many levels of symbolic links"},
  };
  for (const Resolution& row : rows) {
    std::string failure;
    try {
      CheckLinksOf(row.name);
    } catch (const std::runtime_error& e) {
      failure = MessageNamingFile(e);
    }
    EXPECT_EQ(failure, row.name + ": " + row.failure);
  }
}

// As root the rule still holds: the link's owner is neither this user nor
// the folder's (lchown stands in for another user's planting).
TEST(LinkFreePath, RefusesAnotherUsersLinkAtAnyPart) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  testing::TempDir dir;
  Arrange();
  fs::create_directory("sticky");
  fs::permissions("sticky", fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory_symlink("../d", "sticky/dir");
  ASSERT_EQ(::lchown("sticky/dir", 65534, 65534), 0);
  fs::create_directory_symlink("sticky", "toSticky");  // this user's, outside the sticky folder
  for (const std::string name :
       {"sticky/dir", "sticky/dir/f", "sticky/dir/new", "toSticky/dir/f"}) {
    std::string failure;
    try {
      CheckLinksOf(name);
    } catch (const std::runtime_error& e) {
      failure = MessageNamingFile(e);
    }
    EXPECT_EQ(failure, name + ": " + ForeignLinkMessage);
  }
  ASSERT_EQ(::lchown("sticky/dir", 0, 0), 0);  // the folder owner's link is followed
  EXPECT_NO_THROW(CheckLinksOf("toSticky/dir/f"));
}

}  // namespace
}  // namespace vazivirire1
