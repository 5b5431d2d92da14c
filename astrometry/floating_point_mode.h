#pragma once
// The floating-point mode that the arithmetic of a run needs, held for a
// scope: the x87 precision control at 64 bits and every rounding to nearest,
// ties to even, no exception trapped, no flush of subnormal values to zero.
// The process starts in it, but a library loaded into the window or the viewer
// may change it; under 53-bit precision or any other rounding most results of
// the correctly rounded trigonometry and of the catalogue's numbers are wrong.

#include <cfenv>

namespace vazivirire1 {

class FloatingPointMode {
 public:
  // Sets the mode where the caller's differs (two reads of the control words
  // where it does not).
  FloatingPointMode();
  // Puts the caller's floating-point environment back where it was changed:
  // its mode and its status flags.
  ~FloatingPointMode();
  FloatingPointMode(const FloatingPointMode&) = delete;
  FloatingPointMode& operator=(const FloatingPointMode&) = delete;

 private:
  bool changed_ = false;
  fenv_t caller_{};
};

}  // namespace vazivirire1
