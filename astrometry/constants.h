#pragma once
// The angle and speed constants of the catalogue, the propagation, the
// line file and the sky chart, each named once with its value and unit. Each literal rounds to
// the value of its type nearest to the exact constant.

namespace vazivirire1 {

// pi/180, radians per degree (extended): degrees of the catalogue to radians.
inline constexpr long double RadiansPerDegree = 0.01745329251994329576923690768488612713L;

// 180/pi, degrees per radian (extended): radians to the line file's degrees and hours.
inline constexpr long double DegreesPerRadian = 57.29577951308232087679815481410517033L;

// 2pi, radians in a turn (extended): added to ra before it is reduced.
inline constexpr long double TwoPiExtended = 6.283185307179586476925286766559005768L;

// 2pi, radians in a turn (double): the divisor of that reduction.
inline constexpr double TwoPiDouble = 6.283185307179586;

// pi (double): the sky chart's angles, which are drawn, not written.
inline constexpr double PiDouble = 3.141592653589793;

// pi/180 and pi/12, radians per degree and per hour (double), for the chart.
inline constexpr double RadiansPerDegreeDouble = PiDouble / 180;
inline constexpr double RadiansPerHourDouble = PiDouble / 12;

// K, parsecs per year for a speed of 1 km/s (extended): radial velocity to distances per year.
inline constexpr long double ParsecsPerYearPerKmPerSecond = 1.0227121651072226136e-6L;

}  // namespace vazivirire1
