// The fuzzed bytes are a catalogue, a figure file and an epoch text, split at
// the first two "@@@@". The run must end with a final status and a line file
// of well-formed lines, or with one of the run's failure messages, the earlier
// line file intact and no stray file; the catalogue's and the epoch's own
// verdicts decide which failure comes first.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "fuzz_support.h"
#include "run_harness.h"

namespace vazivirire1::fuzzing {
namespace {

constexpr const char* Separator = "@@@@";

// The next part of input from at, up to the separator or the end.
std::string Part(const std::string& input, std::size_t& at) {
  if (at > input.size()) return "";
  const std::size_t stop = input.find(Separator, at);
  const std::string part = input.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
  at = stop == std::string::npos ? input.size() + 1 : stop + 4;
  return part;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "" when the epoch text reads, else the run's message for it.
std::string EpochFailure(const std::string& epoch) {
  long double value = 0.0L;
  try {
    if (!TryParseDecimal(TrimControls(epoch), value)) {
      return AsWhat("\"" + epoch + "\" is an invalid float");
    }
    RoundToDouble(value - 1991.5L);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// True when message is the invalid-integer failure for a trimmed star field of
// one of the figure lines, or for the empty field of a short line.
bool IsFieldFailure(const std::string& message, const std::vector<std::string>& figureLines) {
  auto failureFor = [](std::string_view text) {
    return AsWhat("\"" + std::string(text) + "\" is an invalid integer");
  };
  if (message == failureFor("")) return true;
  for (const std::string& line : figureLines) {
    if (message == failureFor(TrimControls(ColumnText(line, 6, 10))) ||
        message == failureFor(TrimControls(ColumnText(line, 13, 17)))) {
      return true;
    }
  }
  return false;
}

void CheckErrorLog(const std::string& log) {
  const std::string head = "HR";
  const std::string tail = " not in Hipparcos, ignoring this point.";
  Require(log.empty() || log.back() == '\n', "the error log does not end with LF");
  for (const std::string& line : SplitLines(log)) {
    Require(line.compare(0, 2, head) == 0 && EndsWith(line, tail), "error-log line \"" + line + "\"");
    const std::string text = line.substr(2, line.size() - 2 - tail.size());
    Require(!text.empty() && text.size() <= 5 && TrimControls(text) == text,
            "error-log star text \"" + text + "\"");
  }
}

}  // namespace
}  // namespace vazivirire1::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vazivirire1;
  using namespace vazivirire1::fuzzing;
  const InWorkFolder here;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  const std::string catalogue = Part(input, at);
  const std::string figure = Part(input, at);
  const std::string epoch = Part(input, at);
  WriteBytes(CatalogueFileName, catalogue);

  // The catalogue's own verdict, from a load of its own.
  static StarTable table;
  std::string catalogueFailure;
  RunsOrFails([] { LoadStarCatalogue(table); }, catalogueFailure);

  const RunOutcome seen = RunInWorkFolder(figure, epoch, table);
  const std::vector<std::string> figureLines = SplitLines(figure);
  CheckErrorLog(seen.errorLog);

  if (!catalogueFailure.empty()) {
    Require(!seen.completed && seen.message == catalogueFailure,
            "the catalogue fails with \"" + catalogueFailure + "\" but the run gave \"" +
                seen.message + "\"");
    Require(seen.errorLog.empty(), "the error log holds lines before the catalogue was loaded");
    return 0;
  }
  const std::string epochFailure = EpochFailure(epoch);
  if (!epochFailure.empty()) {
    Require(!seen.completed && seen.message == epochFailure,
            "the epoch fails with \"" + epochFailure + "\" but the run gave \"" + seen.message + "\"");
    Require(seen.errorLog.empty(), "the error log holds lines before the epoch was read");
    return 0;
  }
  if (seen.completed) {
    Require(seen.lineFile.empty() || seen.lineFile.back() == '\n', "the line file does not end with LF");
    const std::vector<std::string> lines = SplitLines(seen.lineFile);
    for (const std::string& line : lines) Require(IsLineFileLine(line), "line-file line \"" + line + "\"");
    Require(lines.size() + SplitLines(seen.errorLog).size() <= figureLines.size(),
            "more output lines than figure lines");
    return 0;
  }
  Require(seen.message == FloatOverflowMessage || IsFieldFailure(seen.message, figureLines),
          "unexpected failure \"" + seen.message + "\"");
  return 0;
}
