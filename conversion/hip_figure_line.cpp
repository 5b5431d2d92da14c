/*
 * Takes a figure line apart word by word, as views into the caller's text. The constructor takes
 * the abbreviation and the count's text, and each NextPair call takes two more words from what is
 * left in rest_. The count is read only when first asked for, so a bad one fails there and not in
 * the constructor.
 */
#include "conversion/hip_figure_line.h"

#include <cstdint>

#include "conversion/star_number.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// line without the blanks and tabs at both ends.
std::string_view TrimSeparators(std::string_view line) {
  while (!line.empty() && IsSeparator(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsSeparator(line.back())) line.remove_suffix(1);
  return line;
}

// A HIP number is a plain decimal number from 1: digits only (no sign, no
// other base) within the range of a star number; other texts are no
// integer here, and a zero is no HIP number.
void CheckHipNumber(std::string_view text) {
  constexpr std::int64_t Largest = 2147483647;
  const bool digits =
      !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  std::int64_t value = 0;
  for (const char c : text) {
    // Checking before each digit keeps value at no more than 10 * 2147483647 + 9, so a text of any
    // length cannot overflow 64 bits. Leading zeros are accepted: 007 is 7.
    if (!digits || value > Largest) break;
    value = 10 * value + (c - '0');
  }
  if (!digits || value > Largest) {
    throw QuotingFailure('"' + std::string(text) + "\" is an invalid integer");
  }
  if (value == 0) throw QuotingFailure('"' + std::string(text) + "\" is an invalid HIP number");
}

}  // namespace

HipFigureLine::HipFigureLine(std::string_view line) : rest_(TrimSeparators(line)) {
  isFigure_ = !rest_.empty() && rest_.front() != '#';
  if (!isFigure_) return;
  abbreviation_ = NextWord();
  countText_ = NextWord();
}

// The separators after the word are dropped too. With the ends trimmed beforehand, rest_ is then
// either empty or starts with a word, and an empty result means that the line has ended.
std::string_view HipFigureLine::NextWord() {
  std::size_t end = 0;
  while (end < rest_.size() && !IsSeparator(rest_[end])) ++end;
  const std::string_view word = rest_.substr(0, end);
  while (end < rest_.size() && IsSeparator(rest_[end])) ++end;
  rest_.remove_prefix(end);
  return word;
}

std::int32_t HipFigureLine::SegmentCount() const {
  if (countText_.empty()) {
    throw QuotingFailure(std::string(abbreviation_) + ": a segment count is missing");
  }
  const std::int32_t count = StarNumber(countText_);
  if (count < 0) {
    throw QuotingFailure('"' + std::string(countText_) + "\" is an invalid segment count");
  }
  return count;
}

void HipFigureLine::ThrowShort(std::int64_t numbers) const {
  // Doubled in 64 bits, because a count above 1073741823 would overflow 32 bits.
  throw QuotingFailure(std::string(abbreviation_) + ": " + std::to_string(count_) +
                       (count_ == 1 ? " segment needs " : " segments need ") +
                       std::to_string(2 * static_cast<std::int64_t>(count_)) +
                       " star numbers, the line has " + std::to_string(numbers));
}

bool HipFigureLine::NextPair(std::string_view& first, std::string_view& second) {
  // When SegmentCount throws, pairsLeft_ stays at -1 and the next call reads the count again.
  if (pairsLeft_ < 0) pairsLeft_ = count_ = SegmentCount();
  if (pairsLeft_ == 0) return false;
  // With a count of 3 and 2 pairs left, 2 numbers have been read; if only the second of this pair
  // is missing, the message says 3.
  const std::int64_t numbersRead = 2 * static_cast<std::int64_t>(count_ - pairsLeft_);
  first = NextWord();
  if (first.empty()) ThrowShort(numbersRead);
  second = NextWord();
  if (second.empty()) ThrowShort(numbersRead + 1);
  // Both words are taken before either is checked, so a line that ends within this pair is
  // reported as short even if its first number is malformed.
  CheckHipNumber(first);
  CheckHipNumber(second);
  --pairsLeft_;
  return true;
}

}  // namespace vazivirire1
