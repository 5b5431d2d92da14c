#pragma once
// A command line that cannot be run as given: what is wrong, and the
// subcommand whose usage line the hint shows.

#include <stdexcept>
#include <string>
#include <utility>

namespace vazivirire1::cli {

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what, std::string subcommand = "")
      : std::runtime_error(what), subcommand_(std::move(subcommand)) {}
  const std::string& Subcommand() const { return subcommand_; }

 private:
  std::string subcommand_;
};

}  // namespace vazivirire1::cli
