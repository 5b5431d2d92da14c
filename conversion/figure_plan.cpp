#include "conversion/figure_plan.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "catalogue/number_text.h"
#include "conversion/error_log.h"
#include "conversion/figure_line.h"
#include "conversion/hip_figure_line.h"
#include "conversion/star_number.h"
#include "files/file_error.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

// A line at fault, after the steps of the line before the fault: the
// failure of the line that holds it. Carries the first star before it.
struct LineFault {
  std::string message;
  std::uint32_t before;
};

}  // namespace

std::string FigurePlan::MissingMessage(const PlanStep& step) const {
  return form == FigureForm::Hip ? MissingHipStarMessage(texts[step.text])
                                 : MissingStarMessage(texts[step.text]);
}

FigureReader::FigureReader(TextFileReader& figure, const StarTable& table, const HipStars* hipStars,
                           PlanReading reading)
    : figure_(figure), table_(table), hipStars_(hipStars), reading_(reading) {
  plan_.form = hipStars != nullptr ? FigureForm::Hip : FigureForm::Hr;
  plan_.file = figure.Name();
  // Room for every star the catalogue may give, so that the stars never
  // move; what is not used is never touched.
  if (hipStars == nullptr) {
    hrIndex_.assign(LastHR - FirstHR + 1, NoStar);
    plan_.stars.reserve(hrIndex_.size());
  } else {
    plan_.stars.reserve(hipStars->Size());
  }
}

void FigureReader::ClearSteps() {
  plan_.steps.clear();
  plan_.texts.clear();
  plan_.failures.clear();
}

bool FigureReader::Read(std::size_t lines, const std::function<void()>& afterLine) {
  for (std::size_t read = 0; read < lines && !done_; ++read) {
    const std::size_t before = plan_.steps.size();
    try {
      figure_.ReadLine(line_);
      ++lineNumber_;
      if (afterLine) afterLine();
      try {
        if (hipStars_ != nullptr) {
          HipLine(line_);
        } else if (KindOfFigureLine(line_) == FigureLineKind::Segment) {
          HrLine(line_);
        }
      } catch (const LineFault& fault) {
        AddFailure(fault.message, lineNumber_, fault.before);
        if (!reading_.lenient) done_ = true;
      } catch (const FileFailure&) {
        throw;                                   // already tied to its file
      } catch (const QuotingFailure& failure) {  // a number or line that does not read
        AddFailure(FailureMessage(failure), lineNumber_, NoStar);
        if (!reading_.lenient) done_ = true;
      }
      if (plan_.steps.size() > MaxPlanSteps) RefuseBeyondLimit(before);
      if (!done_ && figure_.AtEnd()) done_ = ended_ = true;
    } catch (const std::bad_alloc&) {
      plan_.steps.resize(std::min(before, plan_.steps.size()));
      plan_.steps.shrink_to_fit();  // gives back what it can for the failure
      AddFailure(FileErrorMessage(ENOMEM), lineNumber_, NoStar);
      done_ = true;
    } catch (const std::runtime_error& failure) {
      // The file's own failures (a read) say which line, if any; anything
      // else is the line's.
      const auto* tied = dynamic_cast<const FileFailure*>(&failure);
      AddFailure(FailureMessage(failure), tied != nullptr ? tied->Line() : lineNumber_, NoStar);
      done_ = true;
    }
  }
  return !done_;
}

// The line whose steps pass MaxPlanSteps fails in their place.
void FigureReader::RefuseBeyondLimit(std::size_t before) {
  plan_.steps.resize(before);
  AddFailure(PlanLimitMessage, lineNumber_, NoStar);
  done_ = true;
}

void FigureReader::Close() {
  try {
    figure_.Close();
  } catch (const FileFailure& failure) {
    AddFailure(FailureMessage(failure), failure.Line(), NoStar);
  }
}

// What a run does with a segment line: the first number read, its star
// looked up; the second read and looked up only when the first is there.
void FigureReader::HrLine(const std::string& line) {
  const SegmentFields fields = SegmentFieldTexts(line);
  const std::uint32_t figure = reading_.figures ? Figure(FigureAbbreviation(line)) : 0;
  const std::uint32_t first = HrStar(StarNumber(fields.first));
  if (first == NoStar) {
    AddMissing(fields.first, NoStar, figure);
    return;
  }
  const std::optional<std::int32_t> hr2 = ReadInteger(fields.second);
  if (!hr2) {
    try {
      StarNumber(fields.second);
    } catch (const QuotingFailure& failure) {
      throw LineFault{FailureMessage(failure), first};
    }
  }
  const std::uint32_t second = HrStar(*hr2);
  if (second == NoStar) {
    AddMissing(fields.second, first, figure);
    return;
  }
  plan_.steps.push_back({PlanStep::Kind::Segment, first, second, 0, figure});
}

void FigureReader::HipLine(const std::string& line) {
  ForEachHipPair(line, lineNumber_ == 1,
                 [&](std::string_view abbreviation, std::string_view first,
                     std::string_view second) { HipPair(abbreviation, first, second); });
}

// A pair of the HIP form: both numbers read first.
void FigureReader::HipPair(std::string_view abbreviation, std::string_view firstText,
                           std::string_view secondText) {
  const std::int32_t hip1 = StarNumber(firstText);
  const std::int32_t hip2 = StarNumber(secondText);
  const std::uint32_t figure = reading_.figures ? Figure(abbreviation) : 0;
  const HipStars::Star* a = hipStars_->Find(hip1);
  const HipStars::Star* b = hipStars_->Find(hip2);
  if (a == nullptr) {
    AddMissing(firstText, NoStar, figure);
    return;
  }
  const std::uint32_t first = HipStar(*a, hip1);
  if (b == nullptr) {
    AddMissing(secondText, first, figure);
    return;
  }
  plan_.steps.push_back({PlanStep::Kind::Segment, first, HipStar(*b, hip2), 0, figure});
}

// The star of an HR number, numbered when first met; NoStar when the
// catalogue lacks it. A star met before is known without looking at the
// table.
std::uint32_t FigureReader::HrStar(std::int32_t hr) {
  if (!StarTable::HasSlot(hr)) return NoStar;
  std::uint32_t& index = hrIndex_[static_cast<std::size_t>(hr - FirstHR)];
  if (index == NoStar && !IsMissing(table_[hr])) {
    index = static_cast<std::uint32_t>(plan_.stars.size());
    plan_.stars.push_back({&table_[hr], hr, hr});
  }
  return index;
}

std::uint32_t FigureReader::HipStar(const HipStars::Star& star, std::int32_t hip) {
  const auto [known, added] =
      hipIndex_.try_emplace(&star, static_cast<std::uint32_t>(plan_.stars.size()));
  if (added) plan_.stars.push_back({&star.entry, hip, star.hr});
  return known->second;
}

std::uint32_t FigureReader::Figure(std::string_view abbreviation) {
  const auto [known, added] = figureIndex_.try_emplace(
      std::string(abbreviation), static_cast<std::uint32_t>(plan_.figures.size()));
  if (added) plan_.figures.emplace_back(abbreviation);
  return known->second;
}

void FigureReader::AddMissing(std::string_view text, std::uint32_t before, std::uint32_t figure) {
  plan_.steps.push_back({PlanStep::Kind::Missing, before, NoStar,
                         static_cast<std::uint32_t>(plan_.texts.size()), figure});
  plan_.texts.emplace_back(text);
}

void FigureReader::AddFailure(std::string message, std::int64_t line, std::uint32_t before) {
  plan_.steps.push_back({PlanStep::Kind::Failure, before, NoStar,
                         static_cast<std::uint32_t>(plan_.failures.size()), 0});
  plan_.failures.push_back({std::move(message), line});
}

FigurePlan ReadFigurePlan(TextFileReader& figure, const StarTable& table, const HipStars* hipStars,
                          PlanReading reading) {
  FigureReader reader(figure, table, hipStars, reading);
  while (reader.Read(std::numeric_limits<std::size_t>::max())) {
  }
  if (reader.Ended()) reader.Close();
  return std::move(reader.Plan());
}

}  // namespace vazivirire1
