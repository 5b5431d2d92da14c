/*
 * Ties a failure to a file as it passes upwards, the first tie winning, and builds the text that
 * names the file.
 */
#include "files/file_failure.h"

namespace vazivirire1 {

void ThrowInFile(const std::exception& failure, const std::string& file, std::int64_t line) {
  if (const auto* tied = dynamic_cast<const FileFailure*>(&failure)) throw *tied;
  throw FileFailure(FailureMessage(failure), file, line);
}

std::string MessageNamingFile(const std::exception& failure) {
  const auto* tied = dynamic_cast<const FileFailure*>(&failure);
  if (tied == nullptr || tied->File().empty()) return FailureMessage(failure);
  std::string where = tied->File();
  if (tied->Line() > 0) where += ":" + std::to_string(tied->Line());
  return where + ": " + tied->Message();
}

}  // namespace vazivirire1
