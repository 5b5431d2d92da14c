#pragma once
// A floating-point mode other than the process's own, as a library loaded
// into the program may leave it, held for a scope: the x87 control word and
// MXCSR as given, the caller's environment back at the end.

#include <cfenv>
#include <cstdint>

namespace vazivirire1::testing {

// The control words as the process starts: every exception masked, 64-bit
// precision, rounding to nearest.
inline constexpr std::uint16_t DefaultX87 = 0x037F;
inline constexpr std::uint32_t DefaultSse = 0x1F80;

inline std::uint16_t CurrentX87() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

inline std::uint32_t CurrentSse() {
  std::uint32_t word = 0;
  asm volatile("stmxcsr %0" : "=m"(word) : : "memory");
  return word;
}

class ForeignFloatMode {
 public:
  ForeignFloatMode(std::uint16_t x87, std::uint32_t sse) {
    fegetenv(&saved_);
    asm volatile("fldcw %0" : : "m"(x87) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
  }
  ~ForeignFloatMode() { fesetenv(&saved_); }
  ForeignFloatMode(const ForeignFloatMode&) = delete;
  ForeignFloatMode& operator=(const ForeignFloatMode&) = delete;

 private:
  fenv_t saved_{};
};

}  // namespace vazivirire1::testing
