/*
 * Runs a conversion on fuzzed input in the work folder and judges the result in two stages.
 * RunInWorkFolder writes the input files, runs, reads the output back and checks what holds for
 * any input; RequireAsModelled then compares that result with a model's prediction for the
 * particular figure. IsLineFileLine stands apart and judges the layout and ranges of one line by
 * its text alone.
 */
#include "run_harness.h"

#include <cstdlib>
#include <set>

#include "catalogue/catalogue_loader.h"
#include "conversion/conversion_run.h"
#include "fuzz_support.h"

namespace vazivirire1::fuzzing {

namespace {

// text is a fixed-point number with decimals decimals, right-aligned in 8
// bytes, and lies in [low, high].
bool IsFixedField(const std::string& text, std::size_t decimals, double low, double high) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '-') ++i;
  // For " 5.50000" the digits start at 1 and the point is at 2, which leaves 8 - 2 - 1 = 5
  // decimals. Without a remembered start, ".50000" would pass with no digit before its point.
  const std::size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digitsStart || i >= text.size() || text[i] != '.') return false;
  if (text.size() - i - 1 != decimals) return false;
  for (std::size_t k = i + 1; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  const double value = std::strtod(text.c_str(), nullptr);  // the fuzzers run in the "C" locale
  // "-0.00000" passes a low bound of 0, since negative zero compares equal to zero.
  return value >= low && value <= high;
}

}  // namespace

bool IsLineFileLine(const std::string& line) {
  // Four 8-byte fields and three spaces make 35, so line must come without its newline. The size
  // is tested first because the indexing and substr calls below rely on it.
  if (line.size() != 35 || line[8] != ' ' || line[17] != ' ' || line[26] != ' ') return false;
  return IsFixedField(line.substr(0, 8), 5, 0.0, 24.0) &&
         IsFixedField(line.substr(9, 8), 4, -90.0, 90.0) &&
         IsFixedField(line.substr(18, 8), 5, 0.0, 24.0) &&
         IsFixedField(line.substr(27, 8), 4, -90.0, 90.0);
}

void RequireAsModelled(const RunResult& seen, const FigureExpectation& expected) {
  // An empty expected message stands for success.
  Require(seen.completed == expected.message.empty(),
          seen.completed ? "completed; expected \"" + expected.message + "\""
                         : "failed with \"" + seen.failure + "\"; expected to complete");
  Require(seen.failure == expected.message,
          "message \"" + seen.failure + "\", expected \"" + expected.message + "\"");
  Require(seen.errorLog == expected.errorLog, "the error log differs from the model");
  // After a failure the model's line file is not consulted; RunInWorkFolder has already compared
  // the file with EarlierLineFile.
  if (seen.completed)
    Require(seen.lineFile == expected.lineFile, "the line file differs from the model");
  Require(seen.eventPumps == expected.pumps,
          "event pump called " + std::to_string(seen.eventPumps) + " times, expected " +
              std::to_string(expected.pumps));
}

RunResult RunInWorkFolder(const std::string& figure, const std::string& epoch, StarTable& table,
                          const RunFiles& files) {
  WriteBytes(FigureFileName, figure);
  // Rewritten before each run, so output of a previous run cannot pass for this one's.
  WriteBytes(LineFileName, EarlierLineFile);

  RunResult outcome{
      testing::RunWindowless({FigureFileName, LineFileName, epoch}, table, files), {}, {}};
  Require(outcome.completed || !outcome.failure.empty(), "a failure with an empty message");
  Require(ReadBytes(LineFileName, outcome.lineFile), "the line file is gone");
  // The log must exist even when it is empty, which is how a run without missing stars leaves it.
  Require(ReadBytes(ErrorLogFileName, outcome.errorLog), "Error.txt is missing");

  Require(!outcome.statuses.empty() && outcome.statuses.front().empty(),
          "the run did not clear the status first");
  if (outcome.completed) {
    // One status is the initial clearing, the other the final caption.
    Require(outcome.statuses.size() == 2, "a completed run set the status other than twice");
    const std::string& last = outcome.statuses.back();
    Require(
        last == (outcome.errorLog.empty() ? StatusCompleted : StarsMissingStatus(ErrorLogFileName)),
        "final status \"" + last + "\" does not match the error log");
  } else {
    Require(outcome.statuses.size() == 1, "a failed run set the status again");
    Require(outcome.lineFile == EarlierLineFile,
            "failure \"" + outcome.failure + "\" changed the earlier line file");
  }
  const std::set<std::string> allowed = {CatalogueFileName, FigureFileName, LineFileName,
                                         ErrorLogFileName};
  // This finds only extra files; an absent catalogue would go unnoticed here.
  for (const std::string& name : FolderEntries()) {
    Require(allowed.count(name) == 1, "the run left \"" + name + "\" in the folder");
  }
  return outcome;
}

}  // namespace vazivirire1::fuzzing
