#include "figure_model.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "catalogue/column_text.h"
#include "catalogue/number_text.h"
#include "fuzz_support.h"

namespace vazivirire1::fuzzing {

namespace {

// Reads one star field into half; false, with the message set, when the run
// ends here. A missing star leaves half empty and is logged.
bool Star(std::string_view text, const StarEnd& end, FigureExpectation& expected,
          std::string& half) {
  const std::optional<std::int32_t> read = ReadInteger(text);
  if (!read) {
    expected.message = "\"" + std::string(text) + "\" is an invalid integer";
    return false;
  }
  const std::int32_t hr = *read;
  half.clear();
  try {
    if (!end(hr, half)) {
      half.clear();
      expected.errorLog += "HR" + std::string(text) + " not in Hipparcos, ignoring this point.\n";
    }
  } catch (const std::runtime_error& e) {
    expected.message = e.what();
    return false;
  }
  return true;
}

}  // namespace

FigureExpectation ModelFigure(const std::string& figure, const StarEnd& end) {
  FigureExpectation expected;
  std::vector<std::string> lines = SplitLines(figure);
  if (lines.empty()) lines.push_back("");  // an empty file still makes one pass
  for (const std::string& line : lines) {
    ++expected.pumps;
    if (TrimControls(line).empty() || line[0] == ';') continue;
    std::string first;
    std::string second;
    if (!Star(TrimControls(ColumnText(line, 6, 10)), end, expected, first)) break;
    if (first.empty()) continue;
    if (!Star(TrimControls(ColumnText(line, 13, 17)), end, expected, second)) break;
    if (second.empty()) continue;
    expected.lineFile += first + " " + second + "\n";
  }
  expected.message = AsWhat(expected.message);
  return expected;
}

}  // namespace vazivirire1::fuzzing
