#pragma once
// What a chart or the viewer is asked to show of the sky of date.

#include <optional>
#include <string>

namespace vazivirire1::chart {

struct SkyOfDate {
  bool ofDate = false;                 // positions on the axes of date, not the catalogue's
  std::optional<double> latitude;      // of the observer, degrees, north positive
  std::optional<double> siderealTime;  // local sidereal time, hours; needs latitude
  bool ecliptic = false;               // draw the ecliptic of date
  bool poleTrack = false;              // draw the pole's path between the chart's epochs

  // Whether a chart draws anything of date.
  bool Drawn() const { return ofDate || ecliptic || poleTrack; }
};

// A latitude (degrees, -90 to 90) and a sidereal time (hours, 0 to below
// 24) as typed: a decimal number with ".", blanks around it allowed; nothing
// when the text does not read or lies outside.
std::optional<double> ReadLatitude(const std::string& text);
std::optional<double> ReadSiderealTime(const std::string& text);

// Such a number as it is typed back: its shortest text, "." whatever the
// locale.
std::string ShortestText(double value);

}  // namespace vazivirire1::chart
