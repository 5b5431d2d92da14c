#pragma once
// Angles as the line file gives them: right ascension in hours, declination
// in degrees.

namespace vazivirire1 {

// 180/pi as the 80-bit extended value nearest to it.
inline constexpr long double RadToDegL = 57.29577951308232087679815481410517033L;

// (ra * 180/pi) / 15 in the 80-bit format, multiplication first, then
// rounded to double.
double RadiansToHours(double ra);

// de * 180/pi in the 80-bit format, then rounded to double.
double RadiansToDegrees(double de);

}  // namespace vazivirire1
