#pragma once
// Well-formed UTF-8 in text that may hold any byte.

#include <cstddef>
#include <string_view>

namespace vazivirire1 {

// The length of the well-formed UTF-8 sequence at text[at] (1 for ASCII but
// NUL), or 0 when there is none; maximal is then the length of the longest
// start of a well-formed sequence there (at least 1), which one U+FFFD
// replaces by Unicode's rule of maximal subparts.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, std::size_t& maximal);

}  // namespace vazivirire1
