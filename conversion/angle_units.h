#pragma once
// Angles as the line file gives them: right ascension in hours, declination
// in degrees.

namespace vazivirire1 {

// (ra * 180/pi) / 15 in the 80-bit format, multiplication first, then
// rounded to double.
double RadiansToHours(double ra);

// de * 180/pi in the 80-bit format, then rounded to double.
double RadiansToDegrees(double de);

}  // namespace vazivirire1
