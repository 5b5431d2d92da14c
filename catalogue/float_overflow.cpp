#include "catalogue/float_overflow.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace vazivirire1 {

void ThrowFloatOverflow() { throw std::runtime_error(FloatOverflowMessage); }

void ClearRaisedFloatOverflow() { std::feclearexcept(FE_OVERFLOW); }

double RoundToDouble(long double x) {
  const double rounded = static_cast<double>(x);
  // Only a finite value can overflow; an infinity stays what it was.
  if (std::isinf(rounded) && !std::isinf(x)) ThrowFloatOverflow();
  return rounded;
}

}  // namespace vazivirire1
