// Searches for hard cases of the correctly rounded trigonometry: arguments of
// the kinds a run meets whose exact result lies nearest to a midpoint of two
// 80-bit values. Each argument's result is taken with MPFR at 256 bits; its
// distance from the nearest midpoint, in units in the last place of the
// 80-bit result, is kept for the closest few. A developer tool; its findings
// are the table of trigonometry_hard_cases_test.cpp.
//
// Usage: vzv_hard_case_search sine|cosine|right-ascension|declination N SEED

#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "astrometry/extended_reference.h"

namespace {

using Number = vazivirire1::MpfrNumber;

// Distance of v from the nearest midpoint of two 64-bit values, in units of
// the 64-bit last place.
double MidpointDistance(mpfr_ptr v) {
  if (mpfr_zero_p(v)) return 1.0;
  Number scaled(256);
  mpfr_abs(scaled.get(), v, MPFR_RNDN);
  const long exponent = mpfr_get_exp(scaled.get());  // v = m 2^exponent, m in [1/2, 1)
  mpfr_mul_2si(scaled.get(), scaled.get(), 64 - exponent, MPFR_RNDN);  // in [2^63, 2^64)
  Number fraction(256);
  mpfr_frac(fraction.get(), scaled.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(fraction.get(), MPFR_RNDN) - 0.5);
}

double Uniform(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

// Angles as the run meets them: right ascensions and declinations of the
// catalogue's form (degrees with eight decimals, times pi/180) and any double
// of the circle.
double Angle(std::mt19937_64& random) {
  switch (random() % 3) {
    case 0:
      return static_cast<double>(std::floor(Uniform(random, 0.0, 36e9)) / 1e8L *
                                 0.01745329251994329576923690768488612713L);
    case 1:
      return static_cast<double>(std::floor(Uniform(random, -9e9, 9e9)) / 1e8L *
                                 0.01745329251994329576923690768488612713L);
    default:
      return Uniform(random, -M_PI_2, 2.0 * M_PI);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s sine|cosine|right-ascension|declination N SEED\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const unsigned long long n = std::strtoull(argv[2], nullptr, 10);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  std::multimap<double, std::string> closest;
  Number a(64);
  Number b(64);
  Number result(256);
  for (unsigned long long i = 0; i < n; ++i) {
    char text[160];
    if (kind == "sine" || kind == "cosine") {
      const double x = Angle(random);
      mpfr_set_d(a.get(), x, MPFR_RNDN);
      (kind == "sine" ? mpfr_sin : mpfr_cos)(result.get(), a.get(), MPFR_RNDN);
      std::snprintf(text, sizeof text, "%a", x);
    } else {
      // A direction of a moved point, of length near 1.
      const double ra = Uniform(random, -M_PI, M_PI);
      const double de = std::asin(Uniform(random, -1.0, 1.0));
      const double length = Uniform(random, 0.9, 1.1);
      const double x = length * std::cos(de) * std::cos(ra);
      const double y = length * std::cos(de) * std::sin(ra);
      const double z = length * std::sin(de);
      const long double axis = sqrtl(x * x + y * y);
      const long double top = kind == "right-ascension" ? y : z;
      const long double side = kind == "right-ascension" ? x : axis;
      mpfr_set_ld(a.get(), top, MPFR_RNDN);
      mpfr_set_ld(b.get(), side, MPFR_RNDN);
      mpfr_atan2(result.get(), a.get(), b.get(), MPFR_RNDN);
      std::snprintf(text, sizeof text, "%La, %La", top, side);
    }
    closest.emplace(MidpointDistance(result.get()), text);
    if (closest.size() > 8) closest.erase(std::prev(closest.end()));
  }
  for (const auto& [distance, argument] : closest) {
    std::printf("%.3g  %s\n", distance, argument.c_str());
  }
  return 0;
}
