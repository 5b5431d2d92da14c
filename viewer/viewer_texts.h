#pragma once
// What the viewer says in words: the epoch as a historical year, a star
// under the pointer, and a position in hours-minutes-seconds and
// degrees-minutes-seconds. Numbers use "." whatever the locale.

#include <cstdint>
#include <string>

#include "chart/sky_figures.h"

namespace vazivirire1::viewer {

// The historical year of an epoch (astronomical year numbering), whole
// years: epoch 1 and later is "E CE", 0 and earlier "(1 - E) BCE"; 2000.5 is
// "2000 CE", 0 is "1 BCE", -50000 is "50001 BCE".
std::string EraText(double epoch);

// Right ascension in hours as "5h 55m 10.3s", declination in degrees as
// "+7° 24′ 25″"; a field that rounds up to 60 carries.
std::string HoursMinutesSeconds(double hours);
std::string DegreesMinutesSeconds(double degrees);

// The star's HR number, its HIP number (none when hip is 0), its visual
// magnitude, and its right ascension and declination at the epoch, in
// decimals and sexagesimal.
std::string StarText(const chart::ChartStar& star, std::int32_t hip, const std::string& epochText);

}  // namespace vazivirire1::viewer
