#include "catalogue/hip_stars.h"

#include <cmath>
#include <optional>

#include "catalogue/column_text.h"
#include "catalogue/number_text.h"

namespace vazivirire1 {

namespace {
// Columns of the HIP number, from 1, both inclusive.
constexpr std::int32_t HipFirstColumn = 1;
constexpr std::int32_t HipLastColumn = 6;
}  // namespace

std::int32_t HipNumber(std::string_view line) {
  const std::optional<std::int32_t> hip =
      ReadInteger(TrimControls(ColumnText(line, HipFirstColumn, HipLastColumn)));
  return hip && *hip > 0 ? *hip : 0;
}

void HipStars::AddLine(std::string_view line, std::int32_t hr, const StarEntry& entry,
                       double magnitude) {
  const std::int32_t hip = HipNumber(line);
  if (hip == 0) return;
  const Star star{hr, entry, magnitude};
  const auto [kept, added] = stars_.try_emplace(hip, star);
  // A line without a magnitude counts as fainter than any with one.
  const double keptMagnitude = kept->second.magnitude;
  if (!added && !std::isnan(star.magnitude) &&
      (std::isnan(keptMagnitude) || star.magnitude < keptMagnitude)) {
    kept->second = star;
  }
}

}  // namespace vazivirire1
