#include <cmath>

#include "astrometry/sine_cosine.h"

namespace vazivirire1::sine_cosine_detail {

// The C library's own reduction copes with any finite angle; NaN and the
// infinities give NaN as before.
void SineCosineLarge(double x, long double& s, long double& c) {
  s = sinl(x);
  c = cosl(x);
}

}  // namespace vazivirire1::sine_cosine_detail
