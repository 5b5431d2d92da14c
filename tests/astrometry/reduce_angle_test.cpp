/*
 * Runs the angle reduction on a table of dividends and divisors and compares each remainder with
 * the expected one to within 4 units in the last place. That comparison treats +0 and -0 as equal,
 * so a zero result has its sign bit checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "astrometry/constants.h"
#include "astrometry/propagation.h"
#include "support/row_name.h"
#include "ulp_compare.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::WithinUlps;

struct ReduceCase {
  const char* name;
  double a, b, want;
  friend void PrintTo(const ReduceCase& c, std::ostream* out) { *out << c.name; }
};

// The remainder belongs to a quotient cut towards zero: -5.5 is -2 * 2 - 1.5, so -1.5 is wanted,
// not the 0.5 of a floored quotient.
const ReduceCase ReduceCases[] = {
    {"one turn off", 7, TwoPiDouble, 7 - TwoPiDouble},
    {"negative, below one turn", -1, TwoPiDouble, -1},
    {"negative, one turn off", -7, TwoPiDouble, -(7 - TwoPiDouble)},
    {"a whole turn", TwoPiDouble, TwoPiDouble, 0},
    {"positive, divisor 2", 5.5, 2, 1.5},
    {"negative, divisor 2", -5.5, 2, -1.5},
    // n * b is inexact in double; the remainder is rounded once.
    {"15 turns", 100, TwoPiDouble, 5.7522203923062065},
    {"minus 15 turns", -100, TwoPiDouble, -5.7522203923062065},
    {"159 turns", 1000, TwoPiDouble, 0.9735361584457891},
};

class ReduceAngle : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(ReduceAngle, KeepsTheSignOfTheDividend) {
  const ReduceCase& c = GetParam();
  // Unqualified, the name would mean the fixture class.
  const double got = vazivirire1::ReduceAngle(c.a, c.b);
  EXPECT_TRUE(WithinUlps(c.want, got));
  if (c.want == 0) {
    EXPECT_FALSE(std::signbit(got)) << "zero is -0";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReduceAngle, ::testing::ValuesIn(ReduceCases), RowName());

}  // namespace
}  // namespace vazivirire1
