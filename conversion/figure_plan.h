#pragma once
// A figure file read into a plan: its distinct stars, each numbered once,
// and what its lines ask for in order (segments, missing stars and, where a
// line is at fault, the failure). Emitters (plan_emitter.h) turn the plan
// and its stars carried to an epoch (star_carrier.h) into outputs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "conversion/figure_form.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

// No star: a step that carries none before its own work.
inline constexpr std::uint32_t NoStar = 0xffffffffu;

struct PlanStar {
  const StarEntry* entry;  // in the table or the HIP stars the plan was read with
  std::int32_t number;     // as the figure file names it: HR or HIP
  std::int32_t hr;         // of its catalogue line
};

struct PlanStep {
  enum class Kind : std::uint8_t {
    Segment,  // both stars found
    Missing,  // a star the catalogue lacks: log it
    Failure,  // a line at fault, or the file stopped reading
  };
  Kind kind;
  // Segment: its first end. Missing and Failure: the star of the line that
  // is carried before (its overflow comes first), or NoStar.
  std::uint32_t first = NoStar;
  std::uint32_t second = NoStar;  // Segment: its second end
  std::uint32_t text = 0;         // Missing: into texts; Failure: into failures
  std::uint32_t figure = 0;       // Segment and Missing: into figures, when kept
};

struct PlanFailure {
  std::string message;
  std::int64_t line;  // from 1; 0 for the file's own failure (a read)
};

struct FigurePlan {
  FigureForm form = FigureForm::Hr;
  std::string file;  // the figure file's name, for the failures
  std::vector<PlanStar> stars;
  std::vector<PlanStep> steps;
  std::vector<std::string> texts;  // missing stars' numbers as the file gives them
  std::vector<PlanFailure> failures;
  std::vector<std::string> figures;  // abbreviations, each once, in the order first met

  // The error-log line (without LF) of a Missing step, in the form's wording.
  std::string MissingMessage(const PlanStep& step) const;
};

struct PlanReading {
  bool figures = false;  // keep each step's figure
  // A line at fault is a Failure step and reading goes on with the next line
  // (the file's own failure still ends it); otherwise it is the last step.
  bool lenient = false;
};

// The most steps a plan holds: the line that would pass them fails with
// PlanLimitMessage, which bounds what a plan kept whole (a series') takes.
inline constexpr std::size_t MaxPlanSteps = 1000000;
inline constexpr const char* PlanLimitMessage =
    "more than 1000000 segments to keep: at most 1000000 are held";

// Reads a figure file into a plan, as many lines at a time as asked.
class FigureReader {
 public:
  // With hipStars the file names its stars by HIP number, looked up there;
  // otherwise by HR number in table. figure, table and hipStars must outlive
  // the reader and the plan.
  FigureReader(TextFileReader& figure, const StarTable& table, const HipStars* hipStars,
               PlanReading reading = {});

  // Appends the steps of at most lines further lines (an empty file still
  // has one), calling afterLine, if set, after reading each. False once no
  // line is left: the file is read to its end, or the last step failed
  // (the line past MaxPlanSteps, or memory run out, fails as its line).
  bool Read(std::size_t lines, const std::function<void()>& afterLine = {});

  // True once the last line is read without the file failing.
  bool Ended() const { return ended_; }
  // Closes the file once it is read; a failure to close is the last step.
  void Close();

  FigurePlan& Plan() { return plan_; }
  // Drops the steps read so far; the stars and figures stay numbered.
  void ClearSteps();

 private:
  void HrLine(const std::string& line);
  void HipLine(const std::string& line);
  void HipPair(std::string_view abbreviation, std::string_view first, std::string_view second);
  std::uint32_t HrStar(std::int32_t hr);
  std::uint32_t HipStar(const HipStars::Star& star, std::int32_t hip);
  std::uint32_t Figure(std::string_view abbreviation);
  void AddMissing(std::string_view text, std::uint32_t before, std::uint32_t figure);
  void AddFailure(std::string message, std::int64_t line, std::uint32_t before);
  void RefuseBeyondLimit(std::size_t before);

  TextFileReader& figure_;
  const StarTable& table_;
  const HipStars* hipStars_;
  PlanReading reading_;
  FigurePlan plan_;
  std::vector<std::uint32_t> hrIndex_;  // by HR slot
  std::unordered_map<const HipStars::Star*, std::uint32_t> hipIndex_;
  std::unordered_map<std::string, std::uint32_t> figureIndex_;
  std::string line_;
  std::int64_t lineNumber_ = 0;
  bool done_ = false;
  bool ended_ = false;
};

// The whole figure file's plan; the file is closed after its last line.
FigurePlan ReadFigurePlan(TextFileReader& figure, const StarTable& table, const HipStars* hipStars,
                          PlanReading reading = {});

}  // namespace vazivirire1
