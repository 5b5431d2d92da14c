/*
 * Words the chart's title from the request: what is shown, its epoch and, with a from epoch, how
 * that appears. The fitted form rebuilds the whole title with one name fewer until the caller's
 * test accepts it.
 */
#include "chart/chart_title.h"

namespace vazivirire1::chart {

namespace {

// The title with the first shown names of the selection, the rest counted.
std::string TitleWith(const SkyRequest& request, std::size_t shown) {
  std::string what = "Constellation figures";
  const std::vector<std::string>& names = request.selection;
  if (!names.empty()) {
    const std::size_t rest = names.size() - shown;
    what = names.front();
    for (std::size_t i = 1; i < shown; ++i) {
      // Of three names, all shown give "Ori, UMa and Cas"; two shown give "Ori, UMa and 1 more".
      what += (i + 1 == shown && rest == 0 ? " and " : ", ") + names[i];
    }
    if (rest > 0) what += " and " + std::to_string(rest) + " more";
  }
  std::string title = what + " at epoch " + request.epoch;
  if (request.from) title += ", faint at " + *request.from + ", with the stars' tracks";
  return title;
}

}  // namespace

std::string ChartTitle(const SkyRequest& request) {
  return TitleWith(request, request.selection.size());
}

std::string ChartTitle(const SkyRequest& request,
                       const std::function<bool(const std::string&)>& fits) {
  std::size_t shown = request.selection.size();
  std::string title = TitleWith(request, shown);
  while (shown > 1 && !fits(title)) title = TitleWith(request, --shown);
  // May still be too wide when one name is left.
  return title;
}

}  // namespace vazivirire1::chart
