#pragma once
// Sets the process locale for the life of the object, as GTK does from the
// environment, and puts the earlier one back afterwards.

#include <clocale>
#include <string>

namespace vazivirire1::testing {

class LocaleScope {
 public:
  explicit LocaleScope(const char* name)
      : earlier_(std::setlocale(LC_ALL, nullptr)), set_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~LocaleScope() { std::setlocale(LC_ALL, earlier_.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

  // Whether the locale exists and was set.
  bool set() const { return set_; }

 private:
  std::string earlier_;
  bool set_;
};

}  // namespace vazivirire1::testing
