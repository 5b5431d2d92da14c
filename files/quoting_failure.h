#pragma once
// A failure whose message quotes text from the user's files, which may hold
// any byte, NUL included. what() is a C string and ends at the first NUL;
// Message() holds the whole text.

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace vazivirire1 {

class QuotingFailure : public std::runtime_error {
 public:
  explicit QuotingFailure(const std::string& message)
      : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
  const std::string& Message() const noexcept { return *message_; }

 private:
  std::shared_ptr<const std::string> message_;  // shared: copying must not throw
};

// The whole message of a failure.
inline std::string FailureMessage(const std::exception& failure) {
  const auto* quoting = dynamic_cast<const QuotingFailure*>(&failure);
  return quoting != nullptr ? quoting->Message() : failure.what();
}

}  // namespace vazivirire1
