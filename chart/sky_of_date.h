#pragma once
// What a chart of date shows beside the figures: the celestial pole of date,
// the ecliptic of date, the pole's path, and what an observer at a latitude
// sees (the part of the sky that never rises, the circumpolar limit, and
// with a sidereal time the hemisphere above the horizon).

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "chart/date_request.h"

namespace vazivirire1::chart {

// An epoch on the pole's path, named.
struct PoleTick {
  std::string label;
  SkyDirection at;
};

// What a chart at one epoch draws of its sky of date, on the chart's axes.
struct DateMarks {
  bool ofDate = false;
  std::optional<double> latitude;
  bool poles = false;  // mark the celestial poles of the chart's epoch
  SkyDirection northPole{0, 90};
  SkyDirection southPole{0, -90};
  std::vector<SkyDirection> ecliptic;   // empty when not drawn
  std::vector<SkyDirection> poleTrack;  // the north pole's path; empty when not drawn
  std::vector<PoleTick> poleTicks;
};

// The marks of a chart at epoch (a Julian epoch); the pole's path, when
// asked for, from trackFrom to trackTo.
DateMarks MarksOfDate(const SkyOfDate& options, double epoch, double trackFrom, double trackTo);

// What a chart's title adds for the sky of date: ", sky of date", or where
// it is seen from (", seen from 32.5° N" and the sidereal time); empty on
// the catalogue's axes.
std::string DateTitleSuffix(const SkyOfDate& options);

}  // namespace vazivirire1::chart
