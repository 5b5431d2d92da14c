#pragma once
// The ideal results that the propagation's trigonometry must give: GNU MPFR
// at the 64-bit precision of the 80-bit format, round to nearest, which MPFR
// guarantees to be correctly rounded.

#include <mpfr.h>

namespace vazivirire1::testing {

class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t precision = 64) { mpfr_init2(value_, precision); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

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
  mpfr_atan2(angle.get(), ny.get(), nx.get(), MPFR_RNDN);
  return mpfr_get_ld(angle.get(), MPFR_RNDN);
}

}  // namespace vazivirire1::testing
