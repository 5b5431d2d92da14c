#pragma once
// A failure whose message quotes text from the user's files, which may hold
// any byte, NUL included. what() is a C string and ends at the first NUL;
// Message() holds the whole text. A message that begins with a NUL (a figure
// name of such bytes) would show as nothing: its what() has each NUL written
// as "\x00" instead.

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace vazivirire1 {

class QuotingFailure : public std::runtime_error {
 public:
  explicit QuotingFailure(const std::string& message)
      : std::runtime_error(ShownText(message)),
        message_(std::make_shared<const std::string>(message)) {}
  const std::string& Message() const noexcept { return *message_; }

  // The text what() gives for message.
  static std::string ShownText(const std::string& message) {
    if (message.empty() || message.front() != '\0') return message;
    std::string shown;
    for (const char c : message) shown += c == '\0' ? std::string("\\x00") : std::string(1, c);
    return shown;
  }

 private:
  std::shared_ptr<const std::string> message_;  // shared: copying must not throw
};

// The whole message of a failure.
inline std::string FailureMessage(const std::exception& failure) {
  const auto* quoting = dynamic_cast<const QuotingFailure*>(&failure);
  return quoting != nullptr ? quoting->Message() : failure.what();
}

}  // namespace vazivirire1
