// The fuzzed bytes are the figure file, converted against a small fixed
// catalogue at epoch 2000. The run's helpers must read each line's kind,
// fields and star numbers as a model of the figure format does, and the model
// (line kinds, field columns, the integer rule, missing stars, the pass
// structure) predicts the whole line file, the whole error log, the failure
// message, the status and the number of event-pump calls.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "conversion/figure_line.h"
#include "conversion/star_number.h"
#include "figure_model.h"
#include "fuzz_support.h"
#include "run_harness.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"

namespace vazivirire1::fuzzing {
namespace {

constexpr int CatalogueStars[] = {1, 2, 7, 12, 16, 100, 255, 4095, 9999};

std::string CatalogueLine(int hr, int k) {
  return testing::StarLine({std::to_string(hr), std::to_string(10 + 37 * k) + ".123456",
                            std::to_string(-80 + 19 * k) + ".5",
                            std::to_string(100 * k - 300) + ".25", "-45.5", "12.5",
                            k % 2 == 0 ? "-20.0" : ""});
}

std::string FigureLine(int first, int second) {
  return testing::Segment(std::to_string(first), std::to_string(second), "Xxx  ");
}

// The first 17 bytes of the line-file line of each catalogue star, found by
// running every star paired with itself. Writes the catalogue; called in the
// work folder.
const std::map<int, std::string>& Halves() {
  static const std::map<int, std::string> halves = [] {
    std::string catalogue = "header\n";
    std::string figure;
    int k = 0;
    for (const int hr : CatalogueStars) {
      catalogue += CatalogueLine(hr, k++) + "\n";
      figure += FigureLine(hr, hr) + "\n";
    }
    WriteBytes(CatalogueFileName, catalogue);
    static StarTable table;
    const RunResult outcome = RunInWorkFolder(figure, "2000", table);
    Require(outcome.completed && outcome.errorLog.empty(), "the fixed catalogue does not convert");
    const std::vector<std::string> lines = SplitLines(outcome.lineFile);
    Require(lines.size() == std::size(CatalogueStars), "the fixed catalogue lost a star");
    std::map<int, std::string> made;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Require(IsLineFileLine(lines[i]) && lines[i].substr(0, 17) == lines[i].substr(18, 17),
              "a star paired with itself gives \"" + lines[i] + "\"");
      made[CatalogueStars[i]] = lines[i].substr(0, 17);
    }
    return made;
  }();
  return halves;
}

// The run's own helpers for one line agree with the model's reading of it.
void CheckHelpers(const std::string& line) {
  const FigureLineKind kind = TrimControls(line).empty() ? FigureLineKind::Blank
                              : line[0] == ';'           ? FigureLineKind::Comment
                                                         : FigureLineKind::Segment;
  Require(KindOfFigureLine(line) == kind, "KindOfFigureLine differs from the model");
  const SegmentFields fields = SegmentFieldTexts(line);
  const std::string_view texts[] = {fields.first, fields.second};
  const std::string_view wanted[] = {TrimControls(ColumnText(line, 6, 10)),
                                     TrimControls(ColumnText(line, 13, 17))};
  for (int i = 0; i < 2; ++i) {
    Require(texts[i] == wanted[i], "SegmentFieldTexts differs from the model");
    const std::optional<std::int32_t> hr = ReadInteger(wanted[i]);
    const bool valid = hr.has_value();
    std::string message;
    std::int32_t seen = 0;
    const bool converted = RunsOrFails([&] { seen = StarNumber(texts[i]); }, message);
    Require(converted == valid && (!valid || seen == *hr),
            "StarNumber differs from the integer rule");
    Require(valid || message == AsWhat("\"" + std::string(wanted[i]) + "\" is an invalid integer"),
            "StarNumber message \"" + message + "\"");
  }
}

}  // namespace
}  // namespace vazivirire1::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vazivirire1::fuzzing;
  const InWorkFolder here;
  Halves();
  const std::string figure(reinterpret_cast<const char*>(data), size);
  static vazivirire1::StarTable table;
  const RunResult seen = RunInWorkFolder(figure, "2000", table);
  for (const std::string& line : SplitLines(figure)) CheckHelpers(line);
  const FigureExpectation expected = ModelFigure(figure, [](std::int32_t hr, std::string& half) {
    const auto found = Halves().find(hr);
    if (found == Halves().end()) return false;
    half = found->second;
    return true;
  });

  RequireAsModelled(seen, expected);
  return 0;
}
