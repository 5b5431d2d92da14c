/*
 * The slow paths that the inline overflow checks call: the throw and the flag clear.
 */
#include "catalogue/float_overflow.h"

#include <cfenv>
#include <stdexcept>

namespace vazivirire1 {

void ThrowFloatOverflow() { throw std::runtime_error(FloatOverflowMessage); }

void ClearRaisedFloatOverflow() { std::feclearexcept(FE_OVERFLOW); }

}  // namespace vazivirire1
