// The accurate path of the sine, cosine and arctangent: GNU MPFR at the
// 64-bit precision of the 80-bit format, round to nearest, which is correctly
// rounded by MPFR's own guarantee. Every 80-bit and double argument is exact
// at that precision.
//
// MPFR (and GMP below it) does part of its work in the hardware's floating
// point and leaves flags of its own there: mpfr_set_d raises the overflow
// flag for |x| beyond about 1.34e154, where the arithmetic of the argument
// itself overflows nothing. A run reads the overflow flag as the failure of
// its own operations, so each call here leaves the caller's status flags as
// they were.

#include <mpfr.h>

#include <cfenv>

#include "astrometry/arctangent.h"
#include "astrometry/mpfr_number.h"
#include "astrometry/sine_cosine.h"

namespace vazivirire1 {

namespace {

// The floating-point environment (status flags and modes) saved on entering
// the scope and put back on leaving it.
class KeptEnvironment {
 public:
  KeptEnvironment() { fegetenv(&saved_); }
  ~KeptEnvironment() { fesetenv(&saved_); }
  KeptEnvironment(const KeptEnvironment&) = delete;
  KeptEnvironment& operator=(const KeptEnvironment&) = delete;

 private:
  fenv_t saved_;
};

// The 80-bit format's exponent range for MPFR, held for the scope. MPFR's
// range is its thread's own; the caller's comes back on leaving the scope.
class ExtendedExponentRange {
 public:
  ExtendedExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(ExtendedLeastExponent);
    mpfr_set_emax(ExtendedGreatestExponent);
  }
  ~ExtendedExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  ExtendedExponentRange(const ExtendedExponentRange&) = delete;
  ExtendedExponentRange& operator=(const ExtendedExponentRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

}  // namespace

// The sine and cosine of a double never fall below the 80-bit format's
// normal range (near 0 |sin x| is about |x| >= 2^-1074, and no double lies
// within 2^-70 of another multiple of pi/2), so one rounding at 64 bits is
// the rounding to the format.
void sine_cosine_detail::SineCosineAccurate(double x, long double& s, long double& c) {
  const KeptEnvironment environment;
  MpfrNumber angle;
  MpfrNumber sine;
  MpfrNumber cosine;
  mpfr_set_d(angle.get(), x, MPFR_RNDN);
  mpfr_sin_cos(sine.get(), cosine.get(), angle.get(), MPFR_RNDN);
  s = mpfr_get_ld(sine.get(), MPFR_RNDN);
  c = mpfr_get_ld(cosine.get(), MPFR_RNDN);
}

// An angle below the normal range (|y| / |x| below 2^-16382) is rounded once
// to the subnormal values, not first to 64 bits and then again to them.
long double arctangent_detail::ArctangentAccurate(long double y, long double x) {
  const KeptEnvironment environment;
  const ExtendedExponentRange range;
  MpfrNumber ny;
  MpfrNumber nx;
  MpfrNumber angle;
  mpfr_set_ld(ny.get(), y, MPFR_RNDN);
  mpfr_set_ld(nx.get(), x, MPFR_RNDN);
  const int inexact = mpfr_atan2(angle.get(), ny.get(), nx.get(), MPFR_RNDN);
  mpfr_subnormalize(angle.get(), mpfr_check_range(angle.get(), inexact, MPFR_RNDN), MPFR_RNDN);
  return mpfr_get_ld(angle.get(), MPFR_RNDN);
}

}  // namespace vazivirire1
