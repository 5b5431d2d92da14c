#pragma once
// A hand-made sky: five stars at known places, two figures, positions read
// back from the line file that convert writes for the same files.

#include <string>
#include <vector>

#include "chart/chart_view.h"

namespace vazivirire1::testing {

// Writes vlt_xhip_hr.dat and figure.txt in the working directory:
// Aaa = HR 1-2 and HR 2-3, Bbb = HR 4-5 just north of them. HR 3 moves 100"
// a year north; HR 1 has magnitude 0.5, HR 2 none.
void WriteHandMadeSky();

struct SkySegment {
  chart::SkyDirection first;
  chart::SkyDirection second;
};

// The segments of figure.txt at epoch, from the line file that
// "convert --epoch epoch" writes.
std::vector<SkySegment> ConvertedSegments(const std::string& epoch);

// The point a fraction f along the great-circle arc of a segment: 0.3 by
// default, off the middle, where a one-segment figure has its name.
chart::SkyDirection ArcPoint(const SkySegment& segment, double f = 0.3);

// Hammer's projection written out for the test, with the view's layout.
chart::Pixel HammerPixel(const chart::ChartView& view, chart::SkyDirection d);

// The stereographic projection written out for the test, with the view's
// centre and layout.
chart::Pixel StereographicPixel(const chart::ChartView& view, chart::SkyDirection d);

}  // namespace vazivirire1::testing
