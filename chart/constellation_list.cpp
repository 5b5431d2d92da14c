/*
 * Splits typed text into abbreviations in one pass; one empty item between commas refuses the
 * whole text.
 */
#include "chart/constellation_list.h"

namespace vazivirire1::chart {

std::optional<std::vector<std::string>> SplitConstellationList(std::string_view text) {
  std::vector<std::string> abbreviations;
  std::size_t itemStart = 0;  // of the item between commas that is being read
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // A comma imagined past the end closes the last item, so empty text and a trailing comma both
    // give nothing.
    const char c = i < text.size() ? text[i] : ',';
    if (c == ',' || c == ' ' || c == '\t') {
      if (!word.empty()) abbreviations.push_back(std::move(word));
      word.clear();
      if (c != ',') continue;
      if (abbreviations.size() == itemStart) return std::nullopt;
      itemStart = abbreviations.size();
    } else {
      word += c;
    }
  }
  return abbreviations;
}

}  // namespace vazivirire1::chart
