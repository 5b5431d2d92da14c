#pragma once
// A failure tied to one file, and to one of its lines when the file's
// content is at fault. The message is the failure's own, unchanged: the
// window shows it as it is, and the command line puts the file (and line)
// before it.

#include <cstdint>
#include <exception>
#include <string>

#include "files/quoting_failure.h"

namespace vazivirire1 {

class FileFailure : public QuotingFailure {
 public:
  FileFailure(const std::string& message, std::string file, std::int64_t line)
      : QuotingFailure(message), file_(std::move(file)), line_(line) {}
  const std::string& File() const noexcept { return file_; }
  std::int64_t Line() const noexcept { return line_; }  // from 1; 0 for none

 private:
  std::string file_;
  std::int64_t line_;
};

// Throws failure again, tied to file (and line, when above 0); a failure
// already tied to a file is thrown as it is.
[[noreturn]] void ThrowInFile(const std::exception& failure, const std::string& file,
                              std::int64_t line = 0);

// "FILE: MESSAGE" or "FILE:LINE: MESSAGE" for a FileFailure, the message
// alone for any other failure.
std::string MessageNamingFile(const std::exception& failure);

}  // namespace vazivirire1
