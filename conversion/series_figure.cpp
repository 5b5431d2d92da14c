#include "conversion/series_figure.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "catalogue/number_text.h"
#include "conversion/figure_line.h"
#include "conversion/star_number.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

class FigureBuilder {
 public:
  FigureBuilder(SeriesFigure& figure, const StarTable& table) : figure_(figure), table_(table) {
    index_.fill(NotSeen);
  }

  // The step of one segment line, as SegmentAtEpoch decides it.
  void AddSegment(const SegmentFields& fields) {
    const std::int32_t hr1 = StarNumber(fields.first);  // throws: the run fails here
    if (!IsPresent(hr1)) {
      Add(FigureStep::Kind::FirstMissing, 0, 0, fields.first);
      return;
    }
    const std::uint32_t first = StarIndex(hr1);
    const std::optional<std::int32_t> hr2 = ReadInteger(fields.second);
    if (!hr2) {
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
    Add(FigureStep::Kind::Segment, first, StarIndex(*hr2), {});
  }

  void AddFailure(std::string_view message) { Add(FigureStep::Kind::Failure, 0, 0, message); }

  // Thrown once the step that fails every epoch has been added.
  struct Stop {};

 private:
  static constexpr std::uint32_t NotSeen = 0xffffffffu;

  bool IsPresent(std::int32_t hr) const { return StarTable::HasSlot(hr) && !IsMissing(table_[hr]); }

  std::uint32_t StarIndex(std::int32_t hr) {
    std::uint32_t& index = index_[static_cast<std::size_t>(hr - FirstHR)];
    if (index == NotSeen) {
      index = static_cast<std::uint32_t>(figure_.stars.size());
      figure_.stars.push_back(hr);
    }
    return index;
  }

  void Add(FigureStep::Kind kind, std::uint32_t first, std::uint32_t second,
           std::string_view text) {
    FigureStep step{kind, first, second, 0};
    if (kind != FigureStep::Kind::Segment) {
      step.text = static_cast<std::uint32_t>(figure_.texts.size());
      figure_.texts.emplace_back(text);
    }
    figure_.steps.push_back(step);
  }

  SeriesFigure& figure_;
  const StarTable& table_;
  std::array<std::uint32_t, LastHR - FirstHR + 1> index_;
};

}  // namespace

SeriesFigure ReadSeriesFigure(TextFileReader& figure, const StarTable& table) {
  SeriesFigure read;
  read.file = figure.Name();
  auto builder = std::make_unique<FigureBuilder>(read, table);
  std::int64_t lineNumber = 0;
  try {
    try {
      std::string line;
      do {
        figure.ReadLine(line);
        ++lineNumber;
        if (KindOfFigureLine(line) == FigureLineKind::Segment) {
          builder->AddSegment(SegmentFieldTexts(line));
        }
      } while (!figure.AtEnd());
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
