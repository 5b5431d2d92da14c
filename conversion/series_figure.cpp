/*
 * Reads a figure file once and turns its segments into steps that can be replayed at any epoch
 * without the file. ReadSeriesFigure hands the lines to a FigureBuilder, which numbers each
 * distinct star at its first use and appends steps, ids and message texts to the SeriesFigure. A
 * runtime_error met while reading lines does not leave as an exception but becomes the last step,
 * so an epoch does the steps before it and then fails there.
 */
#include "conversion/series_figure.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "catalogue/number_text.h"
#include "conversion/figure_line.h"
#include "conversion/hip_figure_line.h"
#include "conversion/star_number.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

class FigureBuilder {
 public:
  FigureBuilder(SeriesFigure& figure, const StarTable& table, const HipStars* hipStars)
      : figure_(figure), table_(table), hipStars_(hipStars) {
    index_.fill(NotSeen);
  }

  // The step of one segment line, as EpochEnds::Segment decides it.
  void AddSegment(const SegmentFields& fields, std::string_view id) {
    const std::int32_t hr1 = StarNumber(fields.first);  // throws: the run fails here
    if (!IsPresent(hr1)) {
      Add(FigureStep::Kind::FirstMissing, 0, 0, fields.first);
      return;
    }
    // The first star is numbered before the second field is looked at, because the steps for a
    // missing or unreadable second star still carry the first and check its overflow.
    const std::uint32_t first = StarIndex(hr1);
    const std::optional<std::int32_t> hr2 = ReadInteger(fields.second);
    if (!hr2) {
      // StarNumber is called for its exception, whose message becomes the step's text. Left to go
      // out, it would be recorded as a plain Failure, and the first star's overflow would no
      // longer come before it.
      try {
        StarNumber(fields.second);
      } catch (const std::runtime_error& failure) {
        Add(FigureStep::Kind::SecondFails, first, 0, FailureMessage(failure));
        throw Stop{};
      }
    }
    if (!IsPresent(*hr2)) {
      Add(FigureStep::Kind::SecondMissing, first, 0, fields.second);
      return;
    }
    AddFound(first, StarIndex(*hr2), id);
  }

  // The step of one pair of a figure by HIP number, as the HIP pass of a
  // run decides it: both numbers read first.
  void AddHipPair(std::string_view firstText, std::string_view secondText, std::string_view id) {
    // A second number that does not read therefore fails the line even when the first star is
    // missing, unlike in AddSegment. hipStars_ must not be null here.
    const HipStars::Star* a = hipStars_->Find(StarNumber(firstText));
    const HipStars::Star* b = hipStars_->Find(StarNumber(secondText));
    if (a == nullptr) {
      Add(FigureStep::Kind::FirstMissing, 0, 0, firstText);
      return;
    }
    const std::uint32_t first = HipIndex(*a);
    if (b == nullptr) {
      Add(FigureStep::Kind::SecondMissing, first, 0, secondText);
      return;
    }
    AddFound(first, HipIndex(*b), id);
  }

  void AddFailure(std::string_view message) { Add(FigureStep::Kind::Failure, 0, 0, message); }

  // Thrown once the step that fails every epoch has been added.
  struct Stop {};

 private:
  // 0 cannot mark an unseen slot, since it is the index of the first star.
  static constexpr std::uint32_t NotSeen = 0xffffffffu;

  bool IsPresent(std::int32_t hr) const { return StarTable::HasSlot(hr) && !IsMissing(table_[hr]); }

  // hr must be present, or the subtraction may fall outside index_. Stars met in the order A, B, A
  // get 0, 1, 0: the index is the length of stars before the push, and a repeat adds nothing.
  std::uint32_t StarIndex(std::int32_t hr) {
    std::uint32_t& index = index_[static_cast<std::size_t>(hr - FirstHR)];
    if (index == NotSeen) {
      index = static_cast<std::uint32_t>(figure_.stars.size());
      figure_.stars.push_back(&table_[hr]);
    }
    return index;
  }

  std::uint32_t HipIndex(const HipStars::Star& star) {
    // The size is taken before the push, so it is the index a new star is about to get; for a
    // known star it is ignored.
    const auto [known, added] =
        hipIndex_.try_emplace(&star, static_cast<std::uint32_t>(figure_.stars.size()));
    if (added) figure_.stars.push_back(&star.entry);
    return known->second;
  }

  // A segment; for GeoJSON its text is the index of its figure's id.
  void AddFound(std::uint32_t first, std::uint32_t second, std::string_view id) {
    FigureStep step{FigureStep::Kind::Segment, first, second, 0};
    if (figure_.lineForm == LineForm::GeoJson) {
      // Segments with the ids Ori, UMa, Ori get the texts 0, 1, 0, and ids holds two entries.
      const auto [known, added] =
          idIndex_.try_emplace(std::string(id), static_cast<std::uint32_t>(figure_.ids.size()));
      if (added) figure_.ids.emplace_back(id);
      step.text = known->second;
    }
    figure_.steps.push_back(step);
  }

  void Add(FigureStep::Kind kind, std::uint32_t first, std::uint32_t second,
           std::string_view text) {
    FigureStep step{kind, first, second, 0};
    if (kind != FigureStep::Kind::Segment) {
      step.text = static_cast<std::uint32_t>(figure_.texts.size());
      // The text is copied, as the line buffer it may point into is overwritten by the next read.
      figure_.texts.emplace_back(text);
    }
    figure_.steps.push_back(step);
  }

  SeriesFigure& figure_;
  const StarTable& table_;
  const HipStars* hipStars_;
  std::array<std::uint32_t, LastHR - FirstHR + 1> index_;
  std::unordered_map<const HipStars::Star*, std::uint32_t> hipIndex_;
  std::unordered_map<std::string, std::uint32_t> idIndex_;
};

}  // namespace

SeriesFigure ReadSeriesFigure(TextFileReader& figure, const StarTable& table,
                              const HipStars* hipStars, LineForm lineForm) {
  SeriesFigure read;
  read.file = figure.Name();
  read.form = hipStars != nullptr ? FigureForm::Hip : FigureForm::Hr;
  read.lineForm = lineForm;
  // index_ lies inside the builder with an entry for each HR slot, so the heap keeps it off the
  // stack.
  auto builder = std::make_unique<FigureBuilder>(read, table, hipStars);
  const bool withIds = lineForm == LineForm::GeoJson;
  std::int64_t lineNumber = 0;
  try {
    // Stop is no runtime_error, so it passes the inner catch and ends the reading in the outer
    // one, where its step is already added and only the line number is left to record.
    try {
      std::string line;
      do {
        figure.ReadLine(line);
        ++lineNumber;
        if (hipStars != nullptr) {
          ForEachHipPair(
              line, lineNumber == 1,
              [&](std::string_view abbreviation, std::string_view first, std::string_view second) {
                builder->AddHipPair(first, second, abbreviation);
              });
        } else if (KindOfFigureLine(line) == FigureLineKind::Segment) {
          builder->AddSegment(SegmentFieldTexts(line),
                              withIds ? FigureAbbreviation(line) : std::string_view());
        }
      } while (!figure.AtEnd());
      // Closing inside the try makes a runtime_error from it the last step too, after those of all
      // the lines.
      figure.Close();
    } catch (const std::runtime_error& failure) {
      // The file's own failures (a read) name no line; a star number does.
      if (dynamic_cast<const FileFailure*>(&failure) == nullptr) read.failureLine = lineNumber;
      builder->AddFailure(FailureMessage(failure));
    }
  } catch (const FigureBuilder::Stop&) {
    read.failureLine = lineNumber;
  }
  return read;
}

}  // namespace vazivirire1
