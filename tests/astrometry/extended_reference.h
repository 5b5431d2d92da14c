#pragma once
// The ideal results that the propagation's trigonometry must give: GNU MPFR
// at the 64-bit precision of the 80-bit format, round to nearest, which MPFR
// guarantees to be correctly rounded; an angle below the format's normal
// range is rounded once to its subnormal values (MPFR's own way, an
// exponent range and mpfr_subnormalize).

#include <mpfr.h>

#include "astrometry/mpfr_number.h"

namespace vazivirire1::testing {

inline void ReferenceSineCosine(double x, long double& s, long double& c) {
  MpfrNumber angle;
  MpfrNumber sine;
  MpfrNumber cosine;
  mpfr_set_d(angle.get(), x, MPFR_RNDN);
  mpfr_sin(sine.get(), angle.get(), MPFR_RNDN);
  mpfr_cos(cosine.get(), angle.get(), MPFR_RNDN);
  s = mpfr_get_ld(sine.get(), MPFR_RNDN);
  c = mpfr_get_ld(cosine.get(), MPFR_RNDN);
}

inline long double ReferenceArctangent2(long double y, long double x) {
  MpfrNumber ny;
  MpfrNumber nx;
  MpfrNumber angle;
  mpfr_set_ld(ny.get(), y, MPFR_RNDN);
  mpfr_set_ld(nx.get(), x, MPFR_RNDN);
  const mpfr_exp_t emin = mpfr_get_emin();
  mpfr_set_emin(ExtendedLeastExponent);
  const int inexact = mpfr_atan2(angle.get(), ny.get(), nx.get(), MPFR_RNDN);
  mpfr_subnormalize(angle.get(), inexact, MPFR_RNDN);
  mpfr_set_emin(emin);
  return mpfr_get_ld(angle.get(), MPFR_RNDN);
}

}  // namespace vazivirire1::testing
