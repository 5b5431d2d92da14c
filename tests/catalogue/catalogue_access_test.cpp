// Root reads every file, so the refused read runs in a child process that
// has become the user nobody.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "catalogue_line.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::StarLine;
using testing::TempDir;
using testing::WriteFile;

// In the child: drops root for nobody, if root, and loads the catalogue of the
// working directory. The failure message, or how many stars were loaded.
std::string LoadUnprivileged(uid_t uid, gid_t gid) {
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
                         setresuid(uid, uid, uid) != 0)) {
    return "cannot become nobody";
  }
  if (geteuid() == 0 || getegid() == 0) return "still root";
  auto table = std::make_unique<StarTable>();
  try {
    LoadStarCatalogue(*table);
  } catch (const std::exception& e) {
    return e.what();
  }
  int loaded = 0;
  for (int hr = FirstHR; hr <= LastHR; ++hr) loaded += IsMissing((*table)[hr]) ? 0 : 1;
  return "loaded " + std::to_string(loaded);
}

// Runs LoadUnprivileged in a forked child and returns what it reported.
std::string LoadAsNobody() {
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return "no user nobody";
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeEnds[0]);
    const std::string report = LoadUnprivileged(uid, gid);
    const ssize_t written = write(pipeEnds[1], report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string report;
  char chunk[256];
  ssize_t got;
  while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0)
    report.append(chunk, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child failed)";
  return report;
}

TEST(LoadStarCatalogueAccess, UnreadableCatalogueIsAccessDenied) {
  const struct {
    const char* name;
    mode_t folder;
    mode_t file;
    const char* report;
  } cases[] = {
      {"readable", 0755, 0644, "loaded 1"},
      {"file unreadable", 0755, 0000, "Access denied"},
      {"file write only", 0755, 0622, "Access denied"},
      {"folder closed", 0700, 0644, "Access denied"},
  };
  const TempDir dir;
  WriteFile(
      CatalogueFileName,
      "header\n" + StarLine({"12", "10.5", "-20.25", "5.00", "12.50", "-3.25", "1.5"}) + "\n");
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(dir.path().c_str(), c.folder), 0);
    ASSERT_EQ(chmod(CatalogueFileName, c.file), 0);
    EXPECT_EQ(LoadAsNobody(), c.report) << c.name;
  }
}

}  // namespace
}  // namespace vazivirire1
