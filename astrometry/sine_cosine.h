#pragma once
// Sine and cosine of a double angle in the 80-bit format, by an argument
// reduction and polynomials of our own. The results are the same on every
// x86-64 processor: only additions, multiplications and conversions, each
// rounded as IEEE 754 prescribes, take part (no x87 fsin or fcos).
//
// Method (the classic table method):
// 1. n = nearest integer to x * 32/pi; r = x - n * pi/32 by Cody and Waite's
//    reduction with pi/32 in three parts, the first two short enough that
//    their products with n are exact. r is kept as r_hi + r_lo.
// 2. sin r and 1 - cos r by their Taylor series; |r| <= pi/64, where the
//    terms left out are below 2^-70.
// 3. sin x = S + (C sin r - S (1 - cos r)) and cos x = C - (S sin r + C (1 - cos r)),
//    where S = sin(j pi/32) and C = cos(j pi/32), j = n mod 64, come from a
//    table as an 80-bit value plus a double correction.
// The error is about one unit in the last place of the 80-bit format, far
// below a unit of a double. Angles beyond |x| = 4096 (never met by a right
// ascension or a declination) go to the C library's sincosl.

#include <cmath>
#include <cstdint>

namespace vazivirire1 {

namespace sine_cosine_detail {

struct TableSine {
  long double hi;  // sin(j pi/32) rounded to the 80-bit format
  double lo;       // the rest, rounded to double
};

extern const double kThirtyTwoOverPi;     // 32/pi, double
extern const long double kPiOver32Part1;  // pi/32, first 48 bits
extern const long double kPiOver32Part2;  // next 48 bits
extern const long double kPiOver32Part3;  // the rest, 64 bits
extern const TableSine kSineTable[64];    // j = 0..63

// Below this magnitude n stays under 2^16, so n times either short part of
// pi/32 is exact.
inline constexpr double kReductionLimit = 4096.0;

// 2^52 + 2^51: a double that is added and taken away again rounds to an
// integer.
inline constexpr double kRoundingShift = 6755399441055744.0;

void SineCosineLarge(double x, long double& s, long double& c);

}  // namespace sine_cosine_detail

// The sine and the cosine of x (radians), each in the 80-bit format.
inline void SineCosine(double x, long double& s, long double& c) {
  using namespace sine_cosine_detail;
  if (!(std::fabs(x) <= kReductionLimit)) {
    SineCosineLarge(x, s, c);
    return;
  }

  // n = x * 32/pi rounded to an integer, in double (it only chooses the
  // table entry; being off by one at a half would still leave |r| small).
  const double nd = (x * kThirtyTwoOverPi + kRoundingShift) - kRoundingShift;
  const auto j = static_cast<std::uint32_t>(static_cast<std::int32_t>(nd)) & 63U;
  const long double n = nd;

  // r = x - n pi/32 as r_hi + r_lo. x - n P1 is exact (Sterbenz) and so is
  // n P2; their sum is split exactly by Knuth's two-sum.
  const long double t0 = static_cast<long double>(x) - n * kPiOver32Part1;
  const long double minus_w = -(n * kPiOver32Part2);
  const long double r_hi = t0 + minus_w;
  const long double w_part = r_hi - t0;
  const long double t0_part = r_hi - w_part;
  const long double r_lo = ((t0 - t0_part) + (minus_w - w_part)) - n * kPiOver32Part3;

  // sin r and 1 - cos r. Only 1/6 needs the 80-bit format; the later
  // coefficients weigh too little for a double's rounding to matter.
  const long double z = r_hi * r_hi;
  const long double sin_tail =
      z * (-1.0L / 6.0L + z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0))));
  const long double sin_r = r_hi + (r_lo + r_hi * sin_tail);
  const long double one_minus_cos_r =
      z *
      (0.5L + z * (-1.0 / 24.0 + z * (1.0 / 720.0 + z * (-1.0 / 40320.0 + z * (1.0 / 3628800.0)))));

  // Angle sum with the table entry.
  const TableSine& sj = kSineTable[j];
  const TableSine& cj = kSineTable[(j + 16U) & 63U];
  s = sj.hi + (sj.lo + (cj.hi * sin_r - sj.hi * one_minus_cos_r));
  c = cj.hi + (cj.lo - (sj.hi * sin_r + cj.hi * one_minus_cos_r));
}

}  // namespace vazivirire1
