/*
 * Copies well-formed sequences unchanged and puts one U+FFFD for each ill-formed part, in a single
 * pass.
 */
#include "chart/valid_utf8.h"

#include "files/utf8_sequence.h"

namespace vazivirire1::chart {

namespace {

constexpr const char* Replacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  // Only a first guess: a single replaced byte grows to three.
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t maximal = 1;
    const std::size_t length = Utf8SequenceAt(text, at, maximal);
    if (length > 0) {
      valid.append(text, at, length);
      at += length;
    } else {
      valid += Replacement;
      at += maximal;
    }
  }
  return valid;
}

}  // namespace vazivirire1::chart
