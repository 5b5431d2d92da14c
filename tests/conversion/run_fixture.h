#pragma once
// A fresh working folder and star table per test, and what the line file
// must hold.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/star_table.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

namespace vazivirire1::testing {

// "%8.5f %8.4f" of one end, in the C locale, from degrees: the value the
// line file must hold for a star that does not move.
inline std::string EndText(double raDeg, double deDeg) {
  char text[64];
  std::snprintf(text, sizeof text, "%8.5f %8.4f", raDeg / 15.0, deDeg);
  return text;
}

// Names in folder that start with "." (the temporary files of a run).
inline std::vector<std::string> HiddenFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.') names.push_back(name);
  }
  return names;
}

// A fresh working folder and a star table for each test.
class RunTest : public ::testing::Test {
 protected:
  RunOutcome Run(const RunTexts& texts = {}) { return RunWindowless(texts, *table_); }
  StarTable& table() { return *table_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
};

}  // namespace vazivirire1::testing
