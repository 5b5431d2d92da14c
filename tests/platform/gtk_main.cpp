// Test entry: the widget set is opened once, before any test runs (also in
// the processes that death tests start).

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

#include "platform/widget_set.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  try {
    vazivirire1::InitializeWidgetSet(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return RUN_ALL_TESTS();
}
