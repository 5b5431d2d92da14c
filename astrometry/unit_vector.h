#pragma once
// The unit vector from sines and cosines already at hand, shared by
// SphericalToVector and PropagateProperMotion so that the 80-bit sines and
// cosines, the costly part, are taken once per star.

#include "astrometry/coordvector.h"

namespace vazivirire1 {

// x = cd * ca and y = cd * sa in extended, z = sd; each component stored.
inline coordvector UnitVectorFrom(long double sa, long double ca, long double sd, long double cd) {
  return coordvector{static_cast<double>(cd * ca), static_cast<double>(cd * sa),
                     static_cast<double>(sd)};
}

}  // namespace vazivirire1
