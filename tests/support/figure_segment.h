#pragma once
// Segment lines of a figure file for tests.

#include <string>

namespace vazivirire1::testing {

// A segment line: columns 1-5 prefix, 6-10 and 13-17 the two star-number
// texts right-aligned, blanks in 11-12.
inline std::string Segment(const std::string& first, const std::string& second,
                           const std::string& prefix = "Ori  ") {
  auto field = [](const std::string& text) {
    return text.size() >= 5 ? text : std::string(5 - text.size(), ' ') + text;
  };
  return prefix + field(first) + "  " + field(second);
}

}  // namespace vazivirire1::testing
