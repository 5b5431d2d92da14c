#pragma once
// The epochs of "--epochs FROM:TO:STEP": FROM, FROM + STEP, ... up to TO,
// which is included when reached.

#include <cstddef>
#include <string>
#include <vector>

namespace vazivirire1::cli {

// At most this many epochs in one call.
inline constexpr std::size_t MaxEpochs = 100000;

// The shortest decimal text, in fixed notation, that reads back to value.
std::string ShortestEpochText(double value);

// The texts of the range's epochs. FROM, TO and STEP are read by the epoch's
// decimal-number rule and rounded to double; epoch i is FROM + i * STEP,
// formed in the 80-bit format and rounded to double. Throws UsageError for a
// part that does not read, a STEP of zero or one that leads away from TO,
// and for more than room epochs.
std::vector<std::string> RangeEpochTexts(const std::string& range, std::size_t room);

}  // namespace vazivirire1::cli
