// The fuzzed bytes are a figure file by HIP number, converted against a
// small fixed catalogue (one HIP number on two lines, the brighter second) at
// epoch 2000. A plain model of the form (words split at blanks and tabs, "#"
// lines, the byte order mark, the count by the integer rule of the reference
// reader, its pairs of plain decimal HIP numbers from 1) predicts the whole
// line file, the error log, the failure message and the number of event-pump
// calls.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "files/quoting_failure.h"
#include "fuzz_support.h"
#include "reference_integer.h"
#include "run_harness.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"

namespace vazivirire1::fuzzing {
namespace {

struct CatalogueStar {
  int hr;
  const char* hip;
  const char* vmag;
};
// HIP 70 is on two lines; the second is the brighter and is the one found.
constexpr CatalogueStar Stars[] = {
    {1, "10", "4.00"}, {2, "20", ""}, {7, "70", "5.00"}, {8, "70", "3.00"}, {12, "120000", "1.00"}};

// The first 17 bytes of the line-file line of each HIP number's star, found
// by an HR run of every star paired with itself. Writes the catalogue; called
// in the work folder.
const std::map<std::int32_t, std::string>& Halves() {
  static const std::map<std::int32_t, std::string> halves = [] {
    std::string catalogue = "header\n";
    std::string figure;
    int k = 0;
    for (const CatalogueStar& star : Stars) {
      testing::StarFields fields{std::to_string(star.hr),
                                 std::to_string(10 + 37 * k) + ".123456",
                                 std::to_string(-80 + 19 * k) + ".5",
                                 std::to_string(100 * k - 300) + ".25",
                                 "-45.5",
                                 "12.5",
                                 k % 2 == 0 ? "-20.0" : ""};
      fields.hip = star.hip;
      fields.vmag = star.vmag;
      catalogue += testing::StarLine(fields) + "\n";
      figure += testing::Segment(std::to_string(star.hr), std::to_string(star.hr)) + "\n";
      ++k;
    }
    WriteBytes(CatalogueFileName, catalogue);
    static StarTable table;
    const RunResult outcome = RunInWorkFolder(figure, "2000", table);
    const std::vector<std::string> lines = SplitLines(outcome.lineFile);
    Require(outcome.completed && lines.size() == std::size(Stars),
            "the catalogue does not convert");
    std::map<std::int32_t, std::string> made;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Require(IsLineFileLine(lines[i]), "a star paired with itself gives \"" + lines[i] + "\"");
      // The later line of a shared number is the brighter: it overwrites.
      made[std::stoi(Stars[i].hip)] = lines[i].substr(0, 17);
    }
    return made;
  }();
  return halves;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The number of text by the reference reading of the integer rule.
bool Number(const std::string& text, std::int32_t& value) {
  return testing::ReferenceInteger(text, value) == testing::IntegerVerdict::Valid;
}

std::string Invalid(const std::string& text) { return "\"" + text + "\" is an invalid integer"; }

// A HIP number: decimal digits only, at most 2147483647, and not zero; the
// message for a text that is not one, or "" for a number.
std::string HipNumber(const std::string& text, std::int32_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return Invalid(text);
  }
  const std::size_t first = text.find_first_not_of('0');
  const std::string digits = first == std::string::npos ? "0" : text.substr(first);
  if (digits.size() > 10 || std::stoll(digits) > 2147483647) return Invalid(text);
  value = static_cast<std::int32_t>(std::stoll(digits));
  return value == 0 ? "\"" + text + "\" is an invalid HIP number" : "";
}

FigureExpectation Model(const std::string& figure) {
  FigureExpectation expected;
  std::vector<std::string> lines = SplitLines(figure);
  if (lines.empty()) lines.emplace_back();  // an empty file still makes one pass
  if (lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  for (const std::string& line : lines) {
    ++expected.pumps;
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    if (words.size() < 2) {
      expected.message = words[0] + ": a segment count is missing";
      return expected;
    }
    const std::string& countText = words[1];
    std::int32_t count = 0;
    if (!Number(countText, count)) {
      expected.message = Invalid(countText);
      return expected;
    }
    if (count < 0) {
      expected.message = "\"" + countText + "\" is an invalid segment count";
      return expected;
    }
    for (std::int64_t i = 0; i < count; ++i) {
      const std::size_t at = 2 + 2 * static_cast<std::size_t>(i);
      if (at + 1 >= words.size()) {
        const std::int64_t have = static_cast<std::int64_t>(words.size()) - 2;
        expected.message = words[0] + ": " + std::to_string(count) +
                           (count == 1 ? " segment needs " : " segments need ") +
                           std::to_string(2 * static_cast<std::int64_t>(count)) +
                           " star numbers, the line has " + std::to_string(have);
        return expected;
      }
      std::int32_t a = 0;
      std::int32_t b = 0;
      expected.message = HipNumber(words[at], a);
      if (expected.message.empty()) expected.message = HipNumber(words[at + 1], b);
      if (!expected.message.empty()) return expected;
      const auto first = Halves().find(a);
      const auto second = Halves().find(b);
      if (first == Halves().end() || second == Halves().end()) {
        const std::string& missing = first == Halves().end() ? words[at] : words[at + 1];
        expected.errorLog += "HIP " + missing + " not in the catalogue, ignoring this segment.\n";
        continue;
      }
      expected.lineFile += first->second + " " + second->second + "\n";
    }
  }
  return expected;
}

}  // namespace
}  // namespace vazivirire1::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vazivirire1::fuzzing;
  const InWorkFolder here;
  Halves();
  const std::string figure(reinterpret_cast<const char*>(data), size);
  static vazivirire1::StarTable table;
  vazivirire1::RunFiles files;
  files.figureForm = vazivirire1::FigureForm::Hip;
  const RunResult seen = RunInWorkFolder(figure, "2000", table, files);
  FigureExpectation expected = Model(figure);
  using vazivirire1::QuotingFailure;
  // The run's failure is seen as what() gives it, a C string: a message that
  // quotes a NUL byte ends there, but one that begins with a NUL shows each
  // NUL as \x00.
  expected.message = QuotingFailure::ShownText(expected.message);
  expected.message = expected.message.substr(0, expected.message.find('\0'));
  RequireAsModelled(seen, expected);
  return 0;
}
