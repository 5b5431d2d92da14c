/*
 * Reads formatted line-file lines back into whole numbers and prints them as GeoJSON text.
 * AddSegment takes the four fields of a line as two points and appends them to the figure that
 * index_ finds for the id, while Write later walks figures_ and prints the points two by two.
 * Everything in between is integer arithmetic, so no digit of a line is lost to rounding.
 */
#include "conversion/geojson_figures.h"

#include <cstdio>
#include <stdexcept>

namespace vazivirire1 {

namespace {

// Units of the last decimal in a degree of longitude and of latitude.
constexpr std::int64_t LongitudeUnits = 100000;
constexpr std::int64_t LatitudeUnits = 10000;
// Each count of decimals must match its units, 10^5 and 10^4 here: AppendFixed divides by the one
// and pads the remainder to the other.
constexpr int LongitudeDecimals = 5;
constexpr int LatitudeDecimals = 4;
constexpr std::int64_t DegreesPerHour = 15;
constexpr std::int64_t HalfTurn = 180 * LongitudeUnits;
constexpr std::int64_t FullTurn = 360 * LongitudeUnits;

// A fixed-point field of the line-file line, "-12.3456" read as -123456,
// from byte at; at moves past the field and the blank after it.
std::int64_t ScaledField(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  bool negative = false;
  if (at < line.size() && line[at] == '-') {
    negative = true;
    ++at;
  }
  std::int64_t value = 0;
  bool digits = false;
  for (; at < line.size() && line[at] != ' ' && line[at] != '\n'; ++at) {
    const char c = line[at];
    // The point is dropped, not counted, so the scale rests on the field's fixed number of
    // decimals: "6.50000" becomes 650000, which is 6.5 in units of 1e-5.
    if (c == '.') continue;
    if (c < '0' || c > '9') throw std::logic_error("not a line-file line");
    value = value * 10 + (c - '0');
    digits = true;
  }
  // A field without a digit, as when the line has ended, throws rather than passing for 0.
  if (!digits) throw std::logic_error("not a line-file line");
  return negative ? -value : value;
}

// Right ascension in 1e-5 hours as longitude in 1e-5 degrees, in (-180, 180].
std::int64_t Longitude(std::int64_t hours) {
  const std::int64_t degrees = hours * DegreesPerHour;
  // 18 h is 1800000, times 15 gives 27000000, and less a full turn -9000000, that is -90 degrees.
  // 12 h gives exactly HalfTurn and stays +180. One subtraction is enough for hours up to 24.
  return degrees > HalfTurn ? degrees - FullTurn : degrees;
}

// value / 10^decimals written with exactly that many decimals.
void AppendFixed(std::string& out, std::int64_t value, int decimals, std::int64_t units) {
  // The sign is written apart because the whole part can be 0: -5000 in units of 10000 must give
  // "-0.5000".
  if (value < 0) out += '-';
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
  char text[32];
  // The remainder needs its leading zeros: 10123 in units of 10000 leaves 123, written "1.0123".
  std::snprintf(text, sizeof text, "%llu.%0*llu",
                static_cast<unsigned long long>(magnitude / static_cast<std::uint64_t>(units)),
                decimals,
                static_cast<unsigned long long>(magnitude % static_cast<std::uint64_t>(units)));
  out += text;
}

// The length of the valid UTF-8 sequence at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // These bounds hold for the second byte only; some lead bytes narrow them below, and later bytes
  // take the full 0x80 to 0xBF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the bytes after the lead are read, as a sequence may be cut off by the end of
  // text.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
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
    } else if (const std::size_t length = Utf8Length(id, at); length > 0) {
      out.append(id, at, length);
      at += length;
      // The whole sequence is already passed, so the single step at the end of the loop must be
      // skipped.
      continue;
    } else {
      // Only one byte is passed, and the next is tried as a new lead: E2 82 followed by "A" gives
      // two replacements and then "A".
      out += "\\ufffd";
    }
    ++at;
  }
  out += '"';
  return out;
}

void GeoJsonFigures::AddSegment(std::string_view id, std::string_view lineFileLine) {
  // The size before the push is the index the new figure will get; for a known id try_emplace
  // leaves the stored index alone.
  const auto [known, added] = index_.try_emplace(std::string(id), figures_.size());
  if (added) figures_.push_back({std::string(id), {}});
  Figure& figure = figures_[known->second];
  std::size_t at = 0;
  for (int end = 0; end < 2; ++end) {
    const std::int64_t hours = ScaledField(lineFileLine, at);
    const std::int64_t degrees = ScaledField(lineFileLine, at);
    figure.points.push_back({Longitude(hours), degrees});
  }
}

void GeoJsonFigures::Write(TextFileWriter& out) const {
  std::string text = "{\"type\":\"FeatureCollection\",\"features\":[";
  bool firstFeature = true;
  for (const Figure& figure : figures_) {
    // Skipped before the separator is chosen, so that an empty figure leaves no stray comma.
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
    // Handing over the text figure by figure keeps the string small; the opening of the collection
    // goes out with the first Feature, or with the closing when there is none.
    out.Write(text);
    text.clear();
  }
  text += "\n]}\n";
  out.Write(text);
}

}  // namespace vazivirire1
