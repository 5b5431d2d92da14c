#pragma once
// Drives one conversion run in the fuzz work folder with fixed file names,
// recording the status captions and event-pump calls, and checks what every
// run must leave on disk.

#include <string>
#include <vector>

#include "catalogue/star_table.h"
#include "figure_model.h"
#include "support/windowless_run.h"

namespace vazivirire1::fuzzing {

inline constexpr const char* FigureFileName = "figure.txt";
inline constexpr const char* LineFileName = "lines.cln";
// What the line file holds before every run, so that a failed run can be
// seen to leave it as it was.
inline constexpr const char* EarlierLineFile = "earlier line file\n";

// A run (see tests/support/windowless_run.h) and the two files it wrote.
struct RunResult : testing::RunOutcome {
  std::string lineFile;
  std::string errorLog;
};

// Called in the work folder (see InWorkFolder). Writes figure and the earlier
// line file, runs the conversion with epoch, and reads back what it wrote.
// Checks on the way that the run ended normally with a final status or with a
// failure that left the earlier line file, and that no file other than the catalogue, the figure
// file, the line file and "Error.txt" is in the folder afterwards.
// files gives the run's forms (the window's by default).
RunResult RunInWorkFolder(const std::string& figure, const std::string& epoch, StarTable& table,
                          const RunFiles& files = {});

// The run ended as the model says: the same failure or none, the same error
// log, the same line file when it completed, the same number of pump calls.
void RequireAsModelled(const RunResult& seen, const FigureExpectation& expected);

// True when line is 35 bytes "%8.5f %8.4f %8.5f %8.4f" of right ascensions
// from 0 to 24 hours and declinations from -90 to 90 degrees.
bool IsLineFileLine(const std::string& line);

}  // namespace vazivirire1::fuzzing
