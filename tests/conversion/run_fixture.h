#pragma once
// Drives RunConversion without a window and records what it shows.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

// What a run showed: its failure message ("" when it ended normally), every
// status it set, and how often it processed pending events.
struct RunOutcome {
  std::string failure;
  std::vector<std::string> statuses;
  int eventPumps = 0;
};

// The three texts of the window.
struct RunTexts {
  std::string figure = "figure.txt";
  std::string lineFile = "out.cln";
  std::string epoch = "2000";
};

inline RunOutcome RunWith(const RunTexts& texts, StarTable& table) {
  RunOutcome outcome;
  RunControls controls;
  controls.figureFileName = [&] { return texts.figure; };
  controls.lineFileName = [&] { return texts.lineFile; };
  controls.epochText = [&] { return texts.epoch; };
  controls.setStatus = [&](const std::string& text) { outcome.statuses.push_back(text); };
  controls.processPendingEvents = [&] { ++outcome.eventPumps; };
  try {
    RunConversion(controls, table);
  } catch (const std::runtime_error& e) {
    outcome.failure = e.what();
  }
  return outcome;
}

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
  RunOutcome Run(const RunTexts& texts = {}) { return RunWith(texts, *table_); }
  StarTable& table() { return *table_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
};

}  // namespace vazivirire1::testing
