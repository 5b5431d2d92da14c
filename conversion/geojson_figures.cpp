/*
 * Gathers the segments of a plan by figure and writes them as one GeoJSON document. Segments come
 * one at a time through Segment, which turns the plan's figure number into a gathered feature and
 * appends two points to it; the writer gets nothing before Finish. Points are held as integers in
 * units of their last decimal, so after the first rounding both the change to longitude and the
 * printing are exact.
 */
#include "conversion/geojson_figures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "conversion/scaled_decimal.h"

#include "files/utf8_sequence.h"

namespace vazivirire1 {

namespace {

// Units of the last decimal in a degree of longitude and of latitude.
constexpr std::int64_t LongitudeUnits = 100000;
constexpr std::int64_t LatitudeUnits = 10000;
constexpr int LongitudeDecimals = 5;
constexpr int LatitudeDecimals = 4;
constexpr std::int64_t DegreesPerHour = 15;
constexpr std::int64_t HalfTurn = 180 * LongitudeUnits;
constexpr std::int64_t FullTurn = 360 * LongitudeUnits;

// value in units of its last line-file decimal, rounded as the line file
// rounds it.
std::int64_t Scaled(double value, int decimals) {
  // The negated comparison also turns away NaN, for which every comparison is false, along with
  // the infinities. ScaledRounded needs the limit for its shift and its 128-bit product.
  if (!(std::fabs(value) < fixed_decimal_detail::Limit)) {
    throw std::logic_error("not an angle of the line file");
  }
  const auto units =
      static_cast<std::int64_t>(fixed_decimal_detail::ScaledRounded(value, decimals));
  // ScaledRounded drops the sign, so it is put back here. A small negative value that rounds to 0
  // loses it: -0.00001 at 4 decimals becomes 0 and is printed as 0.0000.
  return std::signbit(value) ? -units : units;
}

// Right ascension in 1e-5 hours as longitude in 1e-5 degrees, in (-180, 180].
std::int64_t Longitude(std::int64_t hours) {
  // 23.5 hours come in as 2350000, give 35250000 and, less a full turn, -750000, which is -7.50000
  // degrees. Exactly 12 hours stay at 180. One turn at most is taken off, so the result is in
  // range only for hours above -12 and up to 36.
  const std::int64_t degrees = hours * DegreesPerHour;
  return degrees > HalfTurn ? degrees - FullTurn : degrees;
}

// value / 10^decimals written with exactly that many decimals.
void AppendFixed(std::string& out, std::int64_t value, int decimals, std::int64_t units) {
  // The sign is written apart from the digits, since the whole part of a value such as -5000 /
  // 100000 is 0 and would lose it; the text is -0.05000.
  if (value < 0) out += '-';
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
  char text[32];
  // The remainder is padded with zeros to the full count of decimals: 750000 in units of 100000
  // gives 7 and 50000, while 5 gives 0.00005.
  std::snprintf(text, sizeof text, "%llu.%0*llu",
                static_cast<unsigned long long>(magnitude / static_cast<std::uint64_t>(units)),
                decimals,
                static_cast<unsigned long long>(magnitude % static_cast<std::uint64_t>(units)));
  out += text;
}

}  // namespace

std::string JsonString(std::string_view id) {
  std::string out = "\"";
  for (std::size_t at = 0; at < id.size();) {
    const auto c = static_cast<unsigned char>(id[at]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      std::size_t maximal = 1;
      const std::size_t length = Utf8SequenceAt(id, at, maximal);
      if (length > 0) {
        out.append(id, at, length);
      } else {
        out += "\\ufffd";  // one for each maximal subpart
      }
      // The step passes the whole sequence, or all the bytes that the one replacement stands for.
      // The continue then has to bypass the increment below, which would skip a byte not yet
      // looked at.
      at += length > 0 ? length : maximal;
      continue;
    }
    ++at;
  }
  out += '"';
  return out;
}

std::size_t GeoJsonFigures::Figure(std::string_view id) {
  // The size before the insertion is the index the new feature will have. An id seen before keeps
  // its first index, so plan figures with equal names share one feature.
  const auto [known, added] = index_.try_emplace(std::string(id), figures_.size());
  if (added) figures_.push_back({std::string(id), {}});
  return known->second;
}

void GeoJsonFigures::AddSegment(std::size_t figure, const EndPoint& first, const EndPoint& second) {
  // Both ends are appended together, first then second, which keeps the number of points even;
  // Write relies on this when it reads i and i + 1.
  for (const EndPoint* end : {&first, &second}) {
    figures_[figure].points.push_back(
        {Longitude(Scaled(end->hours, LongitudeDecimals)), Scaled(end->degrees, LatitudeDecimals)});
  }
}

void GeoJsonFigures::Write(TextFileWriter& out) const {
  std::string text = "{\"type\":\"FeatureCollection\",\"features\":[";
  bool firstFeature = true;
  for (const Feature& figure : figures_) {
    // Skipped before the separator is chosen, so that a figure without points leaves no stray
    // comma.
    if (figure.points.empty()) continue;
    text += firstFeature ? "\n" : ",\n";
    firstFeature = false;
    text += "{\"type\":\"Feature\",\"id\":" + JsonString(figure.id) +
            ",\"properties\":{},\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[";
    for (std::size_t i = 0; i < figure.points.size(); i += 2) {
      if (i > 0) text += ',';
      text += "[[";
      AppendFixed(text, figure.points[i].longitude, LongitudeDecimals, LongitudeUnits);
      text += ',';
      AppendFixed(text, figure.points[i].latitude, LatitudeDecimals, LatitudeUnits);
      text += "],[";
      AppendFixed(text, figure.points[i + 1].longitude, LongitudeDecimals, LongitudeUnits);
      text += ',';
      AppendFixed(text, figure.points[i + 1].latitude, LatitudeDecimals, LatitudeUnits);
      text += "]]";
    }
    text += "]}}";
    out.Write(text);
    // Each feature is written by itself to keep the buffer small. The opening text goes out with
    // the first feature, or together with the closing text when there is none.
    text.clear();
  }
  text += "\n]}\n";
  out.Write(text);
}

namespace {

// The figures of the segments as they come; Finish writes them.
class GeoJsonOutput final : public LineOutput {
 public:
  GeoJsonOutput(TextFileWriter& lines, TextFileWriter* errorLog) : LineOutput(lines, errorLog) {}

  void Segment(const FigurePlan& plan, const PlanStep& step, const StarCarrier& stars) override {
    // The table grows to the highest figure number met so far, and new places start as NoFigure.
    // This must come before the reference below is taken, as a resize may move the elements.
    if (step.figure >= figureOf_.size()) figureOf_.resize(step.figure + 1, NoFigure);
    std::size_t& figure = figureOf_[step.figure];
    // The name is looked up only at a figure's first segment, which also fixes the order of the
    // features; later segments use the stored index.
    if (figure == NoFigure) figure = figures_.Figure(plan.figures[step.figure]);
    figures_.AddSegment(figure, stars.End(step.first), stars.End(step.second));
  }

  // The gathered figures are not cleared, so a second call would write the whole collection again.
  void Finish() override { figures_.Write(lines_); }

 private:
  static constexpr std::size_t NoFigure = static_cast<std::size_t>(-1);

  std::vector<std::size_t> figureOf_;  // by the plan's figure
  GeoJsonFigures figures_;
};

}  // namespace

std::unique_ptr<LineOutput> MakeGeoJsonOutput(TextFileWriter& lines, TextFileWriter* errorLog) {
  return std::make_unique<GeoJsonOutput>(lines, errorLog);
}

}  // namespace vazivirire1
