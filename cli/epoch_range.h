#pragma once
// The epochs of "--epochs FROM:TO:STEP": FROM, FROM + STEP, ... up to TO,
// which is included when reached.

#include <cstddef>
#include <string>
#include <vector>

namespace vazivirire1::cli {

// At most this many epochs in one call.
inline constexpr std::size_t MaxEpochs = 100000;

// The texts of the range's epochs. FROM, TO and STEP are decimals by the
// epoch's number rule, and epoch k is FROM + k * STEP computed exactly in
// decimal, given as its shortest fixed-notation text; each epoch is then
// carried at what the rule reads from that text. FROM = TO is one epoch
// whatever the step. Throws UsageError for a part that does not read or is
// longer written out than a file name, a STEP of zero or one that leads
// away from TO, and for more than room epochs.
std::vector<std::string> RangeEpochTexts(const std::string& range, std::size_t room);

}  // namespace vazivirire1::cli
