// A table of bad inputs: each row arranges the working folder, runs one
// conversion and says the message the run must give (or that it completes)
// and what it must leave on disk. After every run no file but the line file
// and "Error.txt" may have changed, and no new file (a temporary one) may be
// left in any folder the run writes to. The rows run under a decimal-comma
// locale.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "catalogue/star_table.h"
#include "hardening_files.h"
#include "support/locale_scope.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

namespace vazivirire1::testing {

// gtest prints a row by its name.
void PrintTo(const BadInput& row, std::ostream* out) { *out << row.name; }

namespace {

namespace fs = std::filesystem;

// Every regular file of the folders by name, with its bytes.
std::map<fs::path, std::string> Snapshot(const std::vector<fs::path>& folders) {
  std::map<fs::path, std::string> files;
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (fs::is_regular_file(entry.symlink_status())) files[entry.path()] = ReadFile(entry.path());
    }
  }
  return files;
}

// How many files the process holds open.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

std::vector<BadInput> BadInputs() {
  std::vector<BadInput> rows = ContentRows();
  for (BadInput& row : FileRows()) rows.push_back(std::move(row));
  return rows;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  // The line files of the default files at epochs 2000 and 500.
  static void SetUpTestSuite() {
    const TempDir dir;
    WriteDefaults();
    good_ = new std::string(Reference("2000"));
    goodAt500_ = new std::string(Reference("500"));
  }
  static void TearDownTestSuite() {
    delete good_;
    delete goodAt500_;
  }

  static const std::string& Good() { return *good_; }
  static const std::string& GoodAt500() { return *goodAt500_; }

 private:
  static std::string Reference(const std::string& epoch) {
    RunTexts texts;
    texts.epoch = epoch;
    const RunOutcome outcome = RunWindowless(texts);
    if (!outcome.failure.empty())
      throw std::runtime_error("the default files fail: " + outcome.failure);
    const std::string lines = ReadFile("out.cln");
    if (lines.size() != 2 * 36) throw std::runtime_error("the default files give no two lines");
    return lines;
  }

  static std::string* good_;
  static std::string* goodAt500_;
};

std::string* BadInputTest::good_ = nullptr;
std::string* BadInputTest::goodAt500_ = nullptr;

// Long texts are compared by size and first difference, not printed whole.
void ExpectSameText(const std::string& seen, const std::string& wanted, const char* what) {
  if (seen == wanted) return;
  std::size_t at = 0;
  while (at < seen.size() && at < wanted.size() && seen[at] == wanted[at]) ++at;
  ADD_FAILURE() << what << " differs at byte " << at << " (sizes " << seen.size() << " and "
                << wanted.size() << "):\n  seen:   \"" << seen.substr(at > 20 ? at - 20 : 0, 80)
                << "\"\n  wanted: \"" << wanted.substr(at > 20 ? at - 20 : 0, 80) << "\"";
}

using testing::LocaleScope;

// Every row runs under a decimal-comma locale; the references were made in "C".
TEST_P(BadInputTest, GivesItsMessageAndLeavesTheFiles) {
  const BadInput& row = GetParam();
  const LocaleScope german("de_DE.UTF-8");
  ASSERT_TRUE(german.set()) << "de_DE.UTF-8 is not installed";
  const TempDir dir;
  WriteDefaults();
  Arrangement a;
  row.arrange(a);

  const fs::path lineFile = a.texts.lineFile;
  std::vector<fs::path> folders = a.folders;
  if (!lineFile.empty() && lineFile.string().rfind("/dev/", 0) != 0) {
    folders.push_back(lineFile.has_parent_path() ? lineFile.parent_path() : fs::path("."));
  }
  std::error_code tooLong;  // a name of 256 bytes cannot even be looked at
  const bool lineFileExisted = fs::is_regular_file(lineFile, tooLong);
  const std::string lineFileBefore = lineFileExisted ? ReadFile(lineFile) : "";
  const auto before = Snapshot(folders);
  std::map<fs::path, std::set<std::string>> entriesBefore;
  for (const fs::path& folder : folders) {
    if (fs::is_directory(folder)) entriesBefore[folder] = Entries(folder);
  }

  const auto table = std::make_unique<StarTable>();
  const std::size_t descriptors = OpenDescriptors();
  const RunOutcome outcome =
      a.asNobody ? RunWindowlessAsNobody(a.texts) : RunWindowless(a.texts, *table);
  EXPECT_EQ(OpenDescriptors(), descriptors) << "the run left a file open";

  ExpectSameText(outcome.failure, row.failure, "the failure message");
  const std::vector<std::string> statuses = row.failure.empty()
                                                ? std::vector<std::string>{"", "Completed!"}
                                                : std::vector<std::string>{""};
  EXPECT_EQ(outcome.statuses, statuses);

  switch (row.lineFile) {
    case LineFileAfter::Earlier:
      EXPECT_EQ(fs::is_regular_file(lineFile, tooLong), lineFileExisted);
      if (lineFileExisted) ExpectSameText(ReadFile(lineFile), lineFileBefore, "the line file");
      break;
    case LineFileAfter::Good:
      ExpectSameText(ReadFile(lineFile), Good(), "the line file");
      break;
    case LineFileAfter::GoodAt500:
      ExpectSameText(ReadFile(lineFile), GoodAt500(), "the line file");
      break;
    case LineFileAfter::Unchecked:
      break;
  }
  if (row.errorLog) {
    EXPECT_EQ(ReadFile("Error.txt"), *row.errorLog);
  }

  // Nothing else changed, and nothing new was left behind.
  const fs::path errorLog = fs::path(".") / "Error.txt";
  for (const auto& [path, bytes] : before) {
    if (fs::equivalent(path, errorLog) ||
        (fs::exists(lineFile, tooLong) && fs::equivalent(path, lineFile))) {
      continue;
    }
    EXPECT_TRUE(fs::exists(path) && ReadFile(path) == bytes) << path << " changed";
  }
  for (const auto& [folder, names] : entriesBefore) {
    for (const std::string& name : Entries(folder)) {
      const bool expected =
          names.count(name) == 1 || name == "Error.txt" || name == lineFile.filename().string();
      EXPECT_TRUE(expected) << "the run left \"" << name << "\" in " << folder;
    }
  }
  if (row.eventPumps) {
    EXPECT_EQ(outcome.eventPumps, *row.eventPumps);
  }
  if (row.catalogueLoaded) {
    for (const int hr : {1, 2, 3}) EXPECT_FALSE(IsMissing((*table)[hr])) << "HR " << hr;
  }
  if (row.alsoCheck) row.alsoCheck();
}

// The rows about split line ends mean what they say.
TEST(LineEndsAcrossBuffers, PutsALineEndJustBeforeEveryBoundary) {
  for (const std::string lineEnd : {"\r\n", "\r"}) {
    const std::string bytes = LineEndsAcrossBuffers(";", DefaultStarLines(), 133, lineEnd);
    for (std::size_t boundary = 4096; boundary <= 256 * 1024; boundary *= 2) {
      ASSERT_GT(bytes.size(), boundary);
      EXPECT_EQ(bytes.substr(boundary - 1, lineEnd.size()), lineEnd) << boundary;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace vazivirire1::testing
