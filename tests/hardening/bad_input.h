#pragma once
// The rows of the bad-input table: how each arranges the working folder, the
// message the run must give, and what it must leave on disk.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/windowless_run.h"

namespace vazivirire1::testing {

inline const std::string EarlierLines = "earlier line file\n";
inline const std::string EarlierLog = "earlier log\n";
inline const std::string LoggedHr12 = "HR12 not in Hipparcos, ignoring this point.\n";

// What the line file holds after the run.
enum class LineFileAfter {
  Earlier,    // exactly what it held before, or still absent
  Good,       // the lines of the default files at epoch 2000
  GoodAt500,  // the same at epoch 500
  Unchecked,  // a device, or checked by the row itself
};

struct Arrangement {
  RunTexts texts;
  bool asNobody = false;
  std::vector<std::filesystem::path> folders = {
      "."};  // written to by the run, besides the line file's
};

struct BadInput {
  std::string name;
  std::function<void(Arrangement&)> arrange;  // after WriteDefaults, in the working folder
  std::string failure;                        // empty: the run completes with "Completed!"
  LineFileAfter lineFile;
  std::optional<std::string> errorLog;  // what "Error.txt" holds afterwards, when checked
  std::function<void()> alsoCheck = nullptr;
  std::optional<int> eventPumps = std::nullopt;  // how often the run processed events, when checked
  bool catalogueLoaded = false;  // the run failed after every star of the catalogue was loaded
};

// The default files: a catalogue and figure that convert cleanly, an earlier
// line file and error log.
void WriteDefaults();

// The working folder and the files of a run open to nobody, and the run made
// as nobody.
void OpenToNobody(Arrangement& a);

// The default catalogue with extra lines after its stars.
void AddStarLines(const std::vector<std::string>& extra);

std::string InvalidFloat(const std::string& text);
std::string InvalidInteger(const std::string& text);

// Rows about what the files hold: huge lines, NUL and non-ASCII bytes, many
// lines, line ends split between reads, epoch texts and numbers at the edge
// of the range.
std::vector<BadInput> ContentRows();

// Rows about the files themselves: folders, permissions, full devices,
// links, odd and long names, missing files.
std::vector<BadInput> FileRows();

}  // namespace vazivirire1::testing
