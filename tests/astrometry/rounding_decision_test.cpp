// The rounding test of the wide phase: a 128-bit value known to within a
// bound rounds to the 80-bit format only where no midpoint lies within the
// bound; and the quick phase's test on a value plus a correction.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "astrometry/sine_cosine.h"
#include "astrometry/wide_arithmetic.h"
#include "support/row_name.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using wide::u128;

// As the high word this is the top bit of a 128-bit value; as the low word it is half a unit of
// the 64-bit significand above it.
constexpr std::uint64_t Half = 1ULL << 63;

// Widened before the shift, since shifting a 64-bit value by 64 is undefined.
u128 Words(std::uint64_t hi, std::uint64_t lo) { return (static_cast<u128>(hi) << 64) | lo; }

// The value is m * 2^exponent, and err counts units of m's last bit. With low word Half - 4 a
// bound of 4 reaches the midpoint Half and the row stays open; with Half - 5 it falls one short
// and the row is decided.
struct RoundingRow {
  u128 m;
  u128 err;
  long double want;  // when decided
  const char* name;
  int exponent;
  bool decided;
  friend void PrintTo(const RoundingRow& r, std::ostream* out) { *out << r.name; }
};

// m = 2^127 + ... at exponent -127 is a value in [1, 2); its last 80-bit
// unit is 2^-63.
const RoundingRow RoundingRows[] = {
    {Words(Half, 5), 4, 1.0L, "well below a midpoint rounds down", -127, true},
    {Words(Half, Half + 1000), 4, 1.0L + 0x1p-63L, "well above a midpoint rounds up", -127, true},
    {Words(Half, Half), 0, 0.0L, "a midpoint itself is left open", -127, false},
    {Words(Half, Half - 4), 4, 0.0L, "a midpoint just within the bound", -127, false},
    {Words(Half, Half - 5), 4, 1.0L, "a midpoint just beyond the bound", -127, true},
    {Words(~0ULL, Half + 9), 8, 2.0L, "rounding up carries into the next power of two", -127, true},
    {Words(Half >> 3, 0), 1, 1.0L, "not normalised: shifted first, the bound with it", -124, true},
    {Words(Half, 0), static_cast<u128>(1) << 61, 0.0L, "a bound too large to tell", -127, false},
    {Words(~0ULL, 0), 2, 1.0L - 0x1p-64L, "just below a power of two", -128, true},
};

class RoundToExtended : public ::testing::TestWithParam<RoundingRow> {};

TEST_P(RoundToExtended, DecidesOnlyWhereTheBoundAllows) {
  const RoundingRow& r = GetParam();
  long double got = -1.0L;
  // A refusal need not mean that a midpoint is within reach: the row with bound 2^61 expects one
  // although the closest midpoint, 2^127 - 2^62, is 2^62 away.
  EXPECT_EQ(wide::RoundToExtended(r.m, r.exponent, r.err, false, got), r.decided);
  if (r.decided) {
    EXPECT_EQ(got, r.want);
    // The sign is passed apart from the magnitude, so the same row must give the mirrored result.
    long double negative = 0.0L;
    ASSERT_TRUE(wide::RoundToExtended(r.m, r.exponent, r.err, true, negative));
    EXPECT_EQ(negative, -r.want);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundToExtended, ::testing::ValuesIn(RoundingRows), RowName());

struct QuickRow {
  long double h, l, bound;
  const char* name;
  bool decided;
  friend void PrintTo(const QuickRow& r, std::ostream* out) { *out << r.name; }
};

// Above 1 the unit is 2^-63 and the midpoint lies at 2^-64; below 1 it lies at -2^-65. A
// correction 2^-79 from a midpoint is within the bound 2^-78, one 2^-77 away is not.
const QuickRow QuickRows[] = {
    {1.0L, 0x1p-70L, 0x1p-78L, "correction far from half a unit", true},
    {1.0L, 0x1p-64L, 0x1p-78L, "correction at half a unit", false},
    {1.0L, 0x1p-64L - 0x1p-79L, 0x1p-78L, "half a unit within the bound", false},
    {1.0L, 0x1p-64L - 0x1p-77L, 0x1p-78L, "half a unit beyond the bound", true},
    {1.0L, -0x1p-65L + 0x1p-79L, 0x1p-78L, "below a power of two the unit is half as large", false},
};

class QuickDecision : public ::testing::TestWithParam<QuickRow> {};

TEST_P(QuickDecision, DecidesOnlyWhereTheBoundAllows) {
  const QuickRow& r = GetParam();
  long double got = 0.0L;
  EXPECT_EQ(sine_cosine_detail::quick::Decide(r.h, r.l, r.bound, got), r.decided);
  if (r.decided) {
    // The sum is rounded once to long double, which is the value wanted.
    EXPECT_EQ(got, r.h + r.l);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, QuickDecision, ::testing::ValuesIn(QuickRows), RowName());

}  // namespace
}  // namespace vazivirire1
