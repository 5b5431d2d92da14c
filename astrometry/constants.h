#pragma once
// Constants of the propagation, each named once with its value and unit.

namespace vazivirire1::astrometry_constants {

// Parsecs per year that correspond to a speed of 1 km/s; held in extended.
inline constexpr long double kParsecsPerYearPerKmPerSecond = 1.0227121651072226136e-6L;

// The extended value nearest to 2pi (radians), added to ra before it is reduced.
inline constexpr long double kTwoPiExtended = 6.283185307179586476925286766559005768L;

// The double nearest to 2pi (radians), the divisor of the reduction.
inline constexpr double kTwoPiDouble = 6.283185307179586;

}  // namespace vazivirire1::astrometry_constants
