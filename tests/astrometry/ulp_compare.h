#pragma once
// Comparison of doubles by their distance in units in the last place.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace vazivirire1::testing {

// Position of d on a line where adjacent doubles differ by 1 (+0 and -0 meet).
inline int64_t UlpOrdinal(double d) {
  int64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits < 0 ? -(bits & INT64_MAX) : bits;
}

// Distance between two finite doubles in units in the last place.
inline uint64_t UlpDistance(double a, double b) {
  const int64_t ia = UlpOrdinal(a);
  const int64_t ib = UlpOrdinal(b);
  return ia > ib ? static_cast<uint64_t>(ia) - static_cast<uint64_t>(ib)
                 : static_cast<uint64_t>(ib) - static_cast<uint64_t>(ia);
}

// Success when got lies within maxUlps of want; otherwise the message shows
// want, got and their distance.
inline ::testing::AssertionResult WithinUlps(double want, double got, uint64_t maxUlps = 4) {
  const uint64_t distance = UlpDistance(want, got);
  if (std::isfinite(want) && std::isfinite(got) && distance <= maxUlps)
    return ::testing::AssertionSuccess();
  std::ostringstream text;
  text.precision(17);
  text << "want " << want << " got " << got << " (" << distance << " ulps)";
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace vazivirire1::testing
