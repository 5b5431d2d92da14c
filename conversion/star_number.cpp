/*
 * Converts a field's text through ReadInteger and turns a missing result into a failure that
 * quotes the text.
 */
#include "conversion/star_number.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "catalogue/number_text.h"
#include "files/quoting_failure.h"

namespace vazivirire1 {

namespace {

[[noreturn]] void ThrowInvalidInteger(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 22);
  message += '"';
  message += text;
  message += "\" is an invalid integer";
  // Thrown as a QuotingFailure so that a NUL byte in text does not cut Message() short.
  throw QuotingFailure(message);
}

}  // namespace

std::int32_t StarNumber(std::string_view text) {
  const std::optional<std::int32_t> hr = ReadInteger(text);
  if (!hr) ThrowInvalidInteger(text);
  return *hr;
}

}  // namespace vazivirire1
