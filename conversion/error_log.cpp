/*
 * Opens a run's error log under a lock and words its lines for missing stars.
 */
#include "conversion/error_log.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "files/locked_text_file.h"

namespace vazivirire1 {

TextFileWriter CreateErrorLog(const std::string& name) {
  std::optional<TextFileWriter> log = CreateLockedTextFile(name);
  if (!log) throw std::runtime_error(name + " is in use by another conversion");
  // *log is an lvalue, so without the move the return would ask for a copy.
  return std::move(*log);
}

std::string MissingStarMessage(std::string_view starText) {
  // No space follows the prefix, unlike the HIP form: "0123" gives "HR0123".
  return "HR" + std::string(starText) + " not in Hipparcos, ignoring this point.";
}

std::string MissingHipStarMessage(std::string_view starText) {
  return "HIP " + std::string(starText) + " not in the catalogue, ignoring this segment.";
}

}  // namespace vazivirire1
