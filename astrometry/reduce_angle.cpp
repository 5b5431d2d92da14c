// ReduceAngle: remainder of one angle by another, a - trunc(a / b) * b.
//
// Given:    a, b    dividend and divisor (same unit, e.g. radians)
// Returned:         the remainder, with the sign of a or zero (same unit)
//
// Notes:
// 1. The quotient is double and truncated toward zero.
// 2. The product and the difference are extended; the result is rounded
//    once to double.

#include <cmath>

#include "astrometry/propagation.h"

namespace vazivirire1 {

double ReduceAngle(double a, double b) {
  // Whole number of divisors in a, toward zero.
  const double n = std::trunc(a / b);

  // Remainder, stored.
  return static_cast<double>(static_cast<long double>(a) -
                             static_cast<long double>(n) * static_cast<long double>(b));
}

}  // namespace vazivirire1
