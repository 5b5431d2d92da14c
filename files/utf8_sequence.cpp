/*
 * Fixes the sequence's length and its second byte's range from the lead byte, then checks the
 * following bytes in turn, advancing maximal past each one that fits.
 */
#include "files/utf8_sequence.h"

namespace vazivirire1 {

namespace {
bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, std::size_t& maximal) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  // Read without a bounds check, so at must be below text.size().
  const unsigned char lead = byte(0);
  maximal = 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte (Unicode table 3-7)
  unsigned char high = 0xBF;
  if (lead >= 0x01 && lead <= 0x7F) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // NUL, 80 to C1 and F5 to FF end here, with maximal 1.
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // Text ending in E2 82 returns 0 here with maximal 2.
    if (at + i >= text.size()) return 0;
    const unsigned char c = byte(i);
    const bool fits = i == 1 ? c >= low && c <= high : Continues(c);
    if (!fits) return 0;
    maximal = i + 1;
  }
  return length;
}

}  // namespace vazivirire1
