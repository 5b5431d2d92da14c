#include "catalogue/float_overflow.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace vazivirire1 {

void ThrowFloatOverflow() { throw std::runtime_error(FloatOverflowMessage); }

// Testing is cheap (two status reads), clearing is not (feclearexcept
// rewrites the x87 environment), and the flag is almost never raised.
void ClearFloatOverflow() {
  if (std::fetestexcept(FE_OVERFLOW) != 0) std::feclearexcept(FE_OVERFLOW);
}

void CheckFloatOverflow() {
  if (std::fetestexcept(FE_OVERFLOW) != 0) ThrowFloatOverflow();
}

double RoundToDouble(long double x) {
  const double rounded = static_cast<double>(x);
  // Only a finite value can overflow; an infinity stays what it was.
  if (std::isinf(rounded) && !std::isinf(x)) ThrowFloatOverflow();
  return rounded;
}

}  // namespace vazivirire1
