// Root reads every file, so the refused read runs in a child process that
// has become the user nobody.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "support/as_nobody.h"
#include "support/catalogue_line.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::StarLine;
using testing::TempDir;
using testing::WriteFile;

// As nobody: loads the catalogue of the working directory. The failure
// message, or how many stars were loaded.
std::string LoadAsNobody() {
  return testing::AsNobody([] {
    auto table = std::make_unique<StarTable>();
    try {
      LoadStarCatalogue(*table);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    int loaded = 0;
    for (int hr = FirstHR; hr <= LastHR; ++hr) loaded += IsMissing((*table)[hr]) ? 0 : 1;
    return "loaded " + std::to_string(loaded);
  });
}

struct AccessCase {
  const char* name;
  mode_t folder;
  mode_t file;
  const char* report;
  friend void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.name; }
};

class LoadStarCatalogueAccess : public ::testing::TestWithParam<AccessCase> {
 private:
  TempDir dir_;
};

TEST_P(LoadStarCatalogueAccess, UnreadableCatalogueIsAccessDenied) {
  const AccessCase& c = GetParam();
  WriteFile(
      CatalogueFileName,
      "header\n" + StarLine({"12", "10.5", "-20.25", "12.50", "-3.25", "5.00", "1.5"}) + "\n");
  ASSERT_EQ(chmod(".", c.folder), 0);
  ASSERT_EQ(chmod(CatalogueFileName, c.file), 0);
  EXPECT_EQ(LoadAsNobody(), c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoadStarCatalogueAccess,
    ::testing::Values(AccessCase{"readable", 0755, 0644, "loaded 1"},
                      AccessCase{"file unreadable", 0755, 0000, "Access denied"},
                      AccessCase{"file write only", 0755, 0622, "Access denied"},
                      AccessCase{"folder closed", 0700, 0644, "Access denied"}),
    RowName());

}  // namespace
}  // namespace vazivirire1
