#include "astrometry/floating_point_mode.h"

#include <cstdint>

namespace vazivirire1 {

namespace {

// x87 control word: exception masks (bits 0-5), precision control (8-9, 11
// for the 64-bit significand) and rounding control (10-11, 00 to nearest).
constexpr std::uint16_t X87ModeBits = 0x0F3F;
constexpr std::uint16_t X87Wanted = 0x033F;

// MXCSR: everything above the status flags (bits 0-5): denormals as zero (6),
// exception masks (7-12), rounding control (13-14, 00 to nearest), flush to
// zero (15).
constexpr std::uint32_t SseModeBits = 0xFFC0;
constexpr std::uint32_t SseWanted = 0x1F80;

// The memory clobbers keep the work of the scope between the reads and the
// writes of the control words.
std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

std::uint32_t SseControlStatus() {
  std::uint32_t word = 0;
  asm volatile("stmxcsr %0" : "=m"(word) : : "memory");
  return word;
}

}  // namespace

FloatingPointMode::FloatingPointMode() {
  std::uint16_t x87 = X87ControlWord();
  std::uint32_t sse = SseControlStatus();
  if ((x87 & X87ModeBits) == X87Wanted && (sse & SseModeBits) == SseWanted) return;
  changed_ = true;
  fegetenv(&caller_);
  x87 = static_cast<std::uint16_t>((x87 & ~X87ModeBits) | X87Wanted);
  sse = (sse & ~SseModeBits) | SseWanted;
  asm volatile("fldcw %0" : : "m"(x87) : "memory");
  asm volatile("ldmxcsr %0" : : "m"(sse) : "memory");
}

FloatingPointMode::~FloatingPointMode() {
  if (changed_) fesetenv(&caller_);
}

}  // namespace vazivirire1
