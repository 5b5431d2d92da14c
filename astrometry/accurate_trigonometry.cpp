// The accurate path of the sine, cosine and arctangent: GNU MPFR at the
// 64-bit precision of the 80-bit format, round to nearest, which is correctly
// rounded by MPFR's own guarantee. Every 80-bit and double argument is exact
// at that precision.

#include <mpfr.h>

#include "astrometry/arctangent.h"
#include "astrometry/sine_cosine.h"

namespace vazivirire1 {

namespace {

constexpr mpfr_prec_t ExtendedPrecision = 64;

// An MPFR number of 64 bits, cleared on leaving the scope.
class Number {
 public:
  Number() { mpfr_init2(value_, ExtendedPrecision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

}  // namespace

void sine_cosine_detail::SineCosineAccurate(double x, long double& s, long double& c) {
  Number angle;
  Number sine;
  Number cosine;
  mpfr_set_d(angle.get(), x, MPFR_RNDN);
  mpfr_sin_cos(sine.get(), cosine.get(), angle.get(), MPFR_RNDN);
  s = mpfr_get_ld(sine.get(), MPFR_RNDN);
  c = mpfr_get_ld(cosine.get(), MPFR_RNDN);
}

long double arctangent_detail::ArctangentAccurate(long double y, long double x) {
  Number ny;
  Number nx;
  Number angle;
  mpfr_set_ld(ny.get(), y, MPFR_RNDN);
  mpfr_set_ld(nx.get(), x, MPFR_RNDN);
  mpfr_atan2(angle.get(), ny.get(), nx.get(), MPFR_RNDN);
  return mpfr_get_ld(angle.get(), MPFR_RNDN);
}

}  // namespace vazivirire1
