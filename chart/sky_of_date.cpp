/*
 * Works out what a chart shows of the sky at an epoch, and reads and prints the numbers that go
 * with it. MarksOfDate takes pole vectors on the catalogue's axes, turns them onto the axes of
 * date when the chart uses those, and converts them to hours and degrees last. The readers return
 * nothing for text that is no number or is out of range.
 */
#include "chart/sky_of_date.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "astrometry/constants.h"
#include "catalogue/column_text.h"
#include "catalogue/number_text.h"
#include "precession/frame_of_date.h"

namespace vazivirire1::chart {

namespace {

// Right ascension comes out in hours and declination in degrees, from the radians of AnglesOf.
SkyDirection Direction(const Vector3& v) {
  double ra = 0;
  double de = 0;
  AnglesOf(v, ra, de);
  return {ra / RadiansPerHourDouble, de / RadiansPerDegreeDouble};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// v must not be the zero vector, since its length divides.
Vector3 Normalized(const Vector3& v) {
  const double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return {v[0] / r, v[1] / r, v[2] / r};
}

// The great circle about pole, through points a degree apart.
std::vector<SkyDirection> GreatCircle(const Vector3& pole) {
  // The helper axis must not lie close to pole, or the cross product shrinks towards zero: a pole
  // with z of 0.95 is crossed with the x axis instead.
  const Vector3 u =
      Normalized(Cross(pole, std::abs(pole[2]) < 0.9 ? Vector3{0, 0, 1} : Vector3{1, 0, 0}));
  const Vector3 v = Cross(pole, u);
  std::vector<SkyDirection> points;
  // Runs to 360 inclusive, so that the last point meets the first and closes the circle.
  for (int i = 0; i <= 360; ++i) {
    const double a = i * RadiansPerDegreeDouble;
    const double c = std::cos(a);
    const double s = std::sin(a);
    points.push_back(Direction({c * u[0] + s * v[0], c * u[1] + s * v[1], c * u[2] + s * v[2]}));
  }
  return points;
}

// Steps of the pole's path, and the years between its named epochs: the
// least that names at most a dozen.
constexpr int PoleTrackSteps = 400;
// A span of 5000 years gives 500: 5000 / 200 is 25, too many, while 5000 / 500 is 10.
double TickYears(double span) {
  for (const double years : {100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
    if (span / years <= 12) return years;
  }
  return 50000;
}

}  // namespace

namespace {

// The number of text by the decimal rule when it lies in [least, most], or
// below most when open.
std::optional<double> NumberIn(const std::string& text, long double least, long double most,
                               bool open) {
  const std::optional<long double> value = ReadDecimal(TrimControls(text));
  // Compared as long double, before narrowing could round a value just outside onto the limit.
  if (!value || *value < least || *value > most || (open && *value == most)) return std::nullopt;
  return static_cast<double>(*value);
}

}  // namespace

std::optional<double> ReadLatitude(const std::string& text) {
  return NumberIn(text, -90, 90, false);
}

std::string ShortestText(double value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating NUL, so the string is built from the range.
  return {text, end.ptr};
}

std::optional<double> ReadSiderealTime(const std::string& text) {
  return NumberIn(text, 0, 24, true);
}

DateMarks MarksOfDate(const SkyOfDate& options, double epoch, double trackFrom, double trackTo) {
  DateMarks marks;
  marks.ofDate = options.ofDate;
  marks.latitude = options.latitude;
  const FrameOfDate frame(epoch);
  // A direction on the catalogue's axes, on the chart's.
  const auto onChart = [&](const Vector3& v) {
    return Direction(options.ofDate ? frame.FromCatalogue(v) : v);
  };
  marks.poles = options.ofDate || options.poleTrack;
  // On the axes of date the poles keep the defaults of DateMarks, declinations 90 and -90.
  if (!options.ofDate) {
    const Vector3 pole = PoleOfDate(epoch);
    marks.northPole = Direction(pole);
    marks.southPole = Direction({-pole[0], -pole[1], -pole[2]});
  }
  if (options.ecliptic) {
    const Vector3 pole = EclipticPoleOfDate(epoch);
    marks.ecliptic = GreatCircle(options.ofDate ? frame.FromCatalogue(pole) : pole);
  }
  if (options.poleTrack) {
    for (int i = 0; i <= PoleTrackSteps; ++i) {
      // The last point is trackTo itself, free of the interpolation's rounding.
      const double e =
          i == PoleTrackSteps ? trackTo : trackFrom + (trackTo - trackFrom) * i / PoleTrackSteps;
      marks.poleTrack.push_back(onChart(PoleOfDate(e)));
    }
    const double years = TickYears(std::abs(trackTo - trackFrom));
    const double low = std::min(trackFrom, trackTo);
    const double high = std::max(trackFrom, trackTo);
    // Ticks fall on multiples of the step, whichever way the track runs: from -150 to 1000 the
    // step is 100, ceil(-1.5) is -1, and the labels go from -100 to 1000.
    for (auto k = static_cast<long>(std::ceil(low / years)); static_cast<double>(k) * years <= high;
         ++k) {
      const double e = static_cast<double>(k) * years;
      char label[32];
      std::snprintf(label, sizeof label, "%ld", k * static_cast<long>(years));
      marks.poleTicks.push_back({label, onChart(PoleOfDate(e))});
    }
  }
  return marks;
}

std::string DateTitleSuffix(const SkyOfDate& options) {
  if (!options.ofDate) return "";
  if (!options.latitude) return ", sky of date";
  const double latitude = *options.latitude;
  std::string suffix = ", seen from " + ShortestText(std::abs(latitude)) + "\u00b0" +
                       (latitude > 0   ? " N"
                        : latitude < 0 ? " S"
                                       : "");
  // Named only beside a latitude: -33.5 with 6 gives ", seen from 33.5° S at 6h sidereal time".
  if (options.siderealTime) {
    suffix += " at " + ShortestText(*options.siderealTime) + "h sidereal time";
  }
  return suffix;
}

}  // namespace vazivirire1::chart
