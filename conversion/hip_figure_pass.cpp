#include "conversion/hip_figure_pass.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/hip_figure_line.h"
#include "conversion/star_number.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

// The stars of the next pair of a figure line (null for one the catalogue
// lacks); false once the count's pairs are read. Both numbers must read,
// whether or not the first star is there; a failure is tied to the figure
// file's line lineNumber.
bool NextPairOfLine(HipFigureLine& figureLine, const HipStars& hipStars,
                    const std::string& figureName, std::int64_t lineNumber,
                    std::string_view& firstText, std::string_view& secondText,
                    const HipStars::Star*& first, const HipStars::Star*& second) {
  try {
    if (!figureLine.NextPair(firstText, secondText)) return false;
    first = hipStars.Find(StarNumber(firstText));
    second = hipStars.Find(StarNumber(secondText));
    return true;
  } catch (const QuotingFailure& failure) {
    ThrowInFile(failure, figureName, lineNumber);
  }
}

}  // namespace

void ConvertHipFigure(const RunControls& controls, TextFileReader& figure,
                      const std::string& figureName, SegmentOutput& output,
                      const HipStars& hipStars, double t) {
  std::string line;
  std::int64_t lineNumber = 0;
  do {
    figure.ReadLine(line);
    ++lineNumber;
    controls.processPendingEvents();
    const std::string_view text = line;
    HipFigureLine figureLine(lineNumber == 1 ? WithoutByteOrderMark(text) : text);
    if (!figureLine.IsFigure()) continue;
    std::string_view firstText;
    std::string_view secondText;
    const HipStars::Star* first = nullptr;
    const HipStars::Star* second = nullptr;
    while (NextPairOfLine(figureLine, hipStars, figureName, lineNumber, firstText, secondText,
                          first, second)) {
      if (first == nullptr) {
        output.MissingHip(firstText);
        continue;
      }
      if (second == nullptr) {
        EntryAtEpoch(first->entry, t);  // the first star's overflow comes first
        output.MissingHip(secondText);
        continue;
      }
      EndPoint a;
      EndPoint b;
      PairAtEpoch(first->entry, second->entry, t, a, b);
      output.Found(figureLine.Abbreviation(), a, b);
    }
  } while (!figure.AtEnd());
}

}  // namespace vazivirire1
