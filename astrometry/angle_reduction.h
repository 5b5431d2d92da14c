#pragma once
// Cody and Waite's reduction of an angle by n steps, the step in three parts
// of which the first two are short enough that their products with n are
// exact.

namespace vazivirire1 {

// x - n (p1 + p2 + p3) as hi + lo: x - n p1 is exact (Sterbenz, as n p1 is
// within a factor 2 of x or n is 0), so is n p2, and their sum is split
// exactly by Knuth's two-sum; lo adds its error and -n p3, rounded.
struct ReducedAngle {
  long double hi;
  long double lo;
};

inline ReducedAngle ReduceBySteps(double x, long double n, long double p1, long double p2,
                                  long double p3) {
  const long double t0 = static_cast<long double>(x) - n * p1;
  const long double minusW = -(n * p2);
  const long double hi = t0 + minusW;
  const long double wPart = hi - t0;
  const long double t0Part = hi - wPart;
  return {hi, ((t0 - t0Part) + (minusW - wPart)) - n * p3};
}

}  // namespace vazivirire1
