#pragma once
// Floating overflow is a failure, found from the status flags, never a trap.

#include <limits>

namespace vazivirire1 {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

inline constexpr const char* FloatOverflowMessage = "Floating point overflow";

// Throws std::runtime_error(FloatOverflowMessage).
[[noreturn]] void ThrowFloatOverflow();

// Clears the overflow flag of the floating status.
void ClearFloatOverflow();

// Throws the overflow failure if the flag was raised since the last clear.
void CheckFloatOverflow();

// x rounded to double; throws the overflow failure when that overflows.
double RoundToDouble(long double x);

}  // namespace vazivirire1
