#pragma once
// Abbreviations and file name endings compared with case ignored: ASCII
// letters lowered, every other byte kept.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace vazivirire1::chart {

inline std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace vazivirire1::chart
