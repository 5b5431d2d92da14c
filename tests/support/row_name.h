#pragma once
// Names the rows of a googletest table (TEST_P) after their name field, so
// that each row shows by name in the test list.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vazivirire1::testing {

// text as a test name: letters and digits kept, every other run of
// characters one "_".
inline std::string AsTestName(const std::string& text) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      if (gap && !name.empty()) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P: the row's name field as its test name.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return AsTestName(info.param.name);
  }
};

}  // namespace vazivirire1::testing
