#include "catalogue/float_overflow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vazivirire1 {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

void ExpectOverflow(long double x) {
  EXPECT_THAT([x] { RoundToDouble(x); },
              ThrowsMessage<std::runtime_error>(StrEq("Floating point overflow")))
      << x;
}

TEST(RoundToDouble, RoundsOnceToNearestEven) {
  // Just below the midpoint above DBL_MAX still rounds down to DBL_MAX.
  EXPECT_EQ(RoundToDouble(std::ldexp(2.0L - 0x1p-53L - 0x1p-62L, 1023)), DBL_MAX);
  EXPECT_EQ(RoundToDouble(-std::ldexp(2.0L - 0x1p-53L - 0x1p-62L, 1023)), -DBL_MAX);
  // A midpoint between two doubles goes to the even one.
  EXPECT_EQ(RoundToDouble(1.0L + 0x1p-53L), 1.0);
  EXPECT_EQ(RoundToDouble(1.0L + 0x3p-53L), 1.0 + 0x1p-51);
  // Underflow passes silently.
  EXPECT_EQ(RoundToDouble(1e-400L), 0.0);
  EXPECT_EQ(RoundToDouble(0x1p-1074L), 0x1p-1074);
  // An infinity or a NaN is no overflow.
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(RoundToDouble(inf), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(RoundToDouble(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(RoundToDouble, FailsBeyondTheDoubleRange) {
  ExpectOverflow(std::ldexp(2.0L - 0x1p-53L, 1023));  // the midpoint rounds up to 2^1024
  ExpectOverflow(-std::ldexp(1.0L, 1024));
  ExpectOverflow(1e400L);
}

TEST(FloatOverflowFlag, ThrowsOnlyAfterAnOverflowSinceTheClear) {
  volatile double big = DBL_MAX;
  ClearFloatOverflow();
  EXPECT_NO_THROW(CheckFloatOverflow());
  volatile double product = big * 2.0;
  (void)product;
  EXPECT_THAT([] { CheckFloatOverflow(); },
              ThrowsMessage<std::runtime_error>(StrEq("Floating point overflow")));
  ClearFloatOverflow();
  EXPECT_NO_THROW(CheckFloatOverflow());
}

// An 80-bit value stored as a double raises the x87 unit's flag, not SSE's.
TEST(FloatOverflowFlag, SeesTheX87UnitsFlag) {
  volatile long double big = 1e300L;
  ClearFloatOverflow();
  volatile double stored = static_cast<double>(big * 1e10L);
  (void)stored;
  EXPECT_THROW(CheckFloatOverflow(), std::runtime_error);
  ClearFloatOverflow();
  EXPECT_NO_THROW(CheckFloatOverflow());
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
}

}  // namespace
}  // namespace vazivirire1
