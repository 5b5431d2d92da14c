/*
 * Cuts a figure line into words that are views of the caller's text. The constructor takes the
 * abbreviation and the count's text, and NextPair then takes two words at a time off the front of
 * rest_. The count is read as a number only when asked for, so a bad one does not throw from the
 * constructor.
 */
#include "conversion/hip_figure_line.h"

#include "catalogue/column_text.h"
#include "conversion/star_number.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

// Without the cast, bytes above 127 would be negative where char is signed, and would split UTF-8
// words.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

HipFigureLine::HipFigureLine(std::string_view line) : rest_(TrimControls(line)) {
  isFigure_ = !rest_.empty() && rest_.front() != '#';
  if (!isFigure_) return;
  abbreviation_ = NextWord();
  countText_ = NextWord();
}

std::string_view HipFigureLine::NextWord() {
  std::size_t end = 0;
  while (end < rest_.size() && !IsSeparator(rest_[end])) ++end;
  const std::string_view word = rest_.substr(0, end);
  while (end < rest_.size() && IsSeparator(rest_[end])) ++end;
  rest_.remove_prefix(end);
  return word;
}

std::int32_t HipFigureLine::SegmentCount() const {
  const std::int32_t count = StarNumber(countText_);
  if (count < 0) {
    throw QuotingFailure('"' + std::string(countText_) + "\" is an invalid segment count");
  }
  return count;
}

void HipFigureLine::ThrowShort(std::int64_t numbers) const {
  throw QuotingFailure(std::string(abbreviation_) + ": " + std::to_string(count_) +
                       (count_ == 1 ? " segment needs " : " segments need ") +
                       std::to_string(2 * static_cast<std::int64_t>(count_)) +
                       " star numbers, the line has " + std::to_string(numbers));
}

bool HipFigureLine::NextPair(std::string_view& first, std::string_view& second) {
  if (pairsLeft_ < 0) pairsLeft_ = count_ = SegmentCount();
  if (pairsLeft_ == 0) return false;
  // With a count of 3 and one pair left, 2 * (3 - 1) = 4 numbers were read.
  const std::int64_t numbersRead = 2 * static_cast<std::int64_t>(count_ - pairsLeft_);
  first = NextWord();
  if (first.empty()) ThrowShort(numbersRead);
  second = NextWord();
  if (second.empty()) ThrowShort(numbersRead + 1);
  --pairsLeft_;
  return true;
}

}  // namespace vazivirire1
