/*
 * Builds the small sky the chart tests share and works out where its stars should appear.
 * WriteHandMadeSky writes the inputs, ConvertedSegments runs convert on them and reads the
 * positions back, and the projection functions turn those into pixels. The formulas are written
 * out here and take only the centre and scale from the view, so a wrong projection in the chart
 * does not hide itself.
 */
#include "sky_fixture.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "program.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

namespace {

constexpr double Rad = M_PI / 180;

// A star line with the visual magnitude in columns 17-21.
std::string WithMagnitude(std::string line, const std::string& vmag) {
  // The number ends at column 21 whatever its length: "0.50" replaces columns 18 to 21 and the
  // line keeps its length.
  line.replace(21 - vmag.size(), vmag.size(), vmag);
  return line;
}

}  // namespace

void WriteHandMadeSky() {
  const std::string header = CatalogueHeader;
  // HR 3 alone moves: 100000 is in thousandths of an arc second a year, so 1000 years carry it
  // about 27.8 degrees.
  WriteFile("vlt_xhip_hr.dat",
            header + "\n" + WithMagnitude(StarLine({"1", "80", "10", "0", "0", "0", "0"}), "0.50") +
                "\n" + StarLine({"2", "95", "25", "0", "0", "0", "0"}) + "\n" +
                WithMagnitude(StarLine({"3", "110", "5", "0", "100000", "0", "0"}), "3.00") + "\n" +
                WithMagnitude(StarLine({"4", "100", "30", "0", "0", "0", "0"}), "2.00") + "\n" +
                WithMagnitude(StarLine({"5", "106", "26", "0", "0", "0", "0"}), "2.00") + "\n");
  WriteFile("figure.txt", Segment("1", "2", "Aaa  ") + "\n" + Segment("2", "3", "Aaa  ") + "\n" +
                              Segment("4", "5", "Bbb  ") + "\n");
}

std::vector<SkySegment> ConvertedSegments(const std::string& epoch) {
  const ProgramResult run = RunProgram({"convert", "--figure", "figure.txt", "--lines", "at.cln",
                                        "--error-log", "at.log", "--epoch", epoch});
  if (run.status != 0) throw std::runtime_error("convert failed: " + run.err);
  std::istringstream lines(ReadFile("at.cln"));
  std::vector<SkySegment> segments;
  SkySegment s;
  // Four numbers make a segment; reading stops at the end or at the first thing that is no number.
  while (lines >> s.first.hours >> s.first.degrees >> s.second.hours >> s.second.degrees) {
    segments.push_back(s);
  }
  return segments;
}

// Weights the ends' unit vectors by sines, so f is a share of the angle: f = 0 gives the first
// end, 1 the second. Ends that coincide or are opposite would divide by zero.
chart::SkyDirection ArcPoint(const SkySegment& segment, double f) {
  auto unit = [](chart::SkyDirection d, double out[3]) {
    out[0] = std::cos(d.degrees * Rad) * std::cos(d.hours * 15 * Rad);
    out[1] = std::cos(d.degrees * Rad) * std::sin(d.hours * 15 * Rad);
    out[2] = std::sin(d.degrees * Rad);
  };
  double a[3], b[3];
  unit(segment.first, a);
  unit(segment.second, b);
  const double angle = std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
  const double wa = std::sin((1 - f) * angle) / std::sin(angle);
  const double wb = std::sin(f * angle) / std::sin(angle);
  const double x = wa * a[0] + wb * b[0], y = wa * a[1] + wb * b[1], z = wa * a[2] + wb * b[2];
  double hours = std::atan2(y, x) / Rad / 15;
  // atan2 gives -12 to 12 hours; -3 becomes 21.
  if (hours < 0) hours += 24;
  return {hours, std::atan2(z, std::hypot(x, y)) / Rad};
}

chart::Pixel HammerPixel(const chart::ChartView& view, chart::SkyDirection d) {
  double lambda = d.hours * 15 - 180;  // the centre is 12 h
  if (lambda < -180) lambda += 360;
  // Keeps the range half open: 24 h gives 180, which becomes -180, the same edge as 0 h.
  if (lambda >= 180) lambda -= 360;
  const double l = lambda * Rad;
  const double p = d.degrees * Rad;
  const double w = std::sqrt(1 + std::cos(p) * std::cos(l / 2));
  const double x = 2 * std::sqrt(2) * std::cos(p) * std::sin(l / 2) / w;
  const double y = std::sqrt(2) * std::sin(p) / w;
  // Both signs are turned: hours grow to the left, as seen from inside the sky, and north is up
  // though pixel y grows downwards.
  return {view.centreX() - view.scale() * x, view.centreY() - view.scale() * y};
}

chart::Pixel StereographicPixel(const chart::ChartView& view, chart::SkyDirection d) {
  const double l = d.hours * 15 * Rad - view.centreLambda();
  const double p = d.degrees * Rad;
  const double p0 = view.centrePhi();
  // At the view's centre k is 2 / (1 + 1) = 1 and x and y are 0; the point opposite the centre has
  // no image, as the divisor becomes 0.
  const double k = 2 / (1 + std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(l));
  const double x = k * std::cos(p) * std::sin(l);
  const double y = k * (std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(l));
  return {view.centreX() - view.scale() * x, view.centreY() - view.scale() * y};
}

}  // namespace vazivirire1::testing
