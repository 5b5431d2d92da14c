#pragma once
// Floating overflow is a failure, found from the status flags, never a trap.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vazivirire1 {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

inline constexpr const char* FloatOverflowMessage = "Floating point overflow";

// Throws std::runtime_error(FloatOverflowMessage).
[[noreturn]] void ThrowFloatOverflow();

// Whether the overflow flag is raised in the x87 status word or in MXCSR (the
// same bit in both). Two reads of the status flags, cheap enough for every
// star; the memory clobber keeps the reads after the stores of the work before them.
inline bool FloatOverflowRaised() {
  static_assert(FE_OVERFLOW == 0x08, "x86 overflow flag");
  std::uint16_t x87 = 0;
  std::uint32_t sse = 0;
  asm volatile("fnstsw %0" : "=am"(x87) : : "memory");
  asm volatile("stmxcsr %0" : "=m"(sse) : : "memory");
  return ((x87 | sse) & FE_OVERFLOW) != 0;
}

// Clears the overflow flag (feclearexcept, which rewrites the x87 environment).
void ClearRaisedFloatOverflow();

// Clears the overflow flag of the floating status; the costly clear runs only
// when the flag is raised, which is almost never.
inline void ClearFloatOverflow() {
  if (FloatOverflowRaised()) ClearRaisedFloatOverflow();
}

// Throws the overflow failure if the flag was raised since the last clear.
inline void CheckFloatOverflow() {
  if (FloatOverflowRaised()) ThrowFloatOverflow();
}

// x rounded to double; throws the overflow failure when that overflows.
inline double RoundToDouble(long double x) {
  const double rounded = static_cast<double>(x);
  // Only a finite value can overflow; an infinity stays what it was.
  if (std::isinf(rounded) && !std::isinf(x)) ThrowFloatOverflow();
  return rounded;
}

}  // namespace vazivirire1
