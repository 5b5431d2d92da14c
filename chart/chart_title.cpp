#include "chart/chart_title.h"

namespace vazivirire1::chart {

std::string ChartTitle(const SkyRequest& request) {
  std::string what = "Constellation figures";
  if (!request.selection.empty()) {
    what = request.selection.front();
    for (std::size_t i = 1; i < request.selection.size(); ++i) {
      what += (i + 1 == request.selection.size() ? " and " : ", ") + request.selection[i];
    }
  }
  std::string title = what + " at epoch " + request.epoch;
  if (request.from) title += ", faint at " + *request.from + ", with the stars' tracks";
  return title;
}

}  // namespace vazivirire1::chart
