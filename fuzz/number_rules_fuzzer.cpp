// The fuzzed bytes are one raw field text. Trimmed as callers do, it must read
// alike by the project's integer and decimal rules and by the plain
// references of tests/number_rules; and ColumnText must cut it as a plain
// substring does, for two column numbers taken from its first bytes.

#include <cstdint>
#include <cstring>
#include <string>

#include "catalogue/column_text.h"
#include "fuzz_support.h"
#include "number_rules_differential.h"

namespace {

// The bytes first..last (from 1, inclusive) of line, cut at its end.
std::string PlainColumns(const std::string& line, std::int32_t first, std::int32_t last) {
  if (last < first || static_cast<std::size_t>(first) > line.size()) return "";
  const std::size_t stop = std::min<std::size_t>(static_cast<std::size_t>(last), line.size());
  return line.substr(static_cast<std::size_t>(first) - 1,
                     stop - (static_cast<std::size_t>(first) - 1));
}

void CheckColumns(const std::string& bytes) {
  if (bytes.size() < 8) return;
  std::int32_t first;
  std::int32_t last;
  std::memcpy(&first, bytes.data(), 4);
  std::memcpy(&last, bytes.data() + 4, 4);
  // Columns near the text's length matter; wrap the numbers into that range
  // now and then, and keep first at least 1 as the routine requires.
  if ((first & 1) == 0) {
    const std::int64_t span = static_cast<std::int64_t>(bytes.size()) + 4;
    first = static_cast<std::int32_t>(1 + (static_cast<std::uint32_t>(first) >> 1) % span);
    last = static_cast<std::int32_t>(static_cast<std::int64_t>(last) % span);
  }
  if (first < 1) return;
  const std::string line = bytes.substr(8);
  vazivirire1::fuzzing::Require(
      std::string(vazivirire1::ColumnText(line, first, last)) == PlainColumns(line, first, last),
      "ColumnText(" + std::to_string(first) + ", " + std::to_string(last) + ") differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vazivirire1::testing::NumberRulesDifferential differential;
  vazivirire1::fuzzing::Require(differential.Check(bytes), differential.failure());
  CheckColumns(bytes);
  return 0;
}
