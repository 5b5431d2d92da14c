/*
 * Formats epochs, angles and star data as text through two file-local helpers. Fixed writes every
 * decimal number with std::to_chars, which ignores the locale, and Split breaks a magnitude into
 * sexagesimal fields. StarText joins their results into one line, giving each coordinate both in
 * decimals and in sexagesimal.
 */
#include "viewer/viewer_texts.h"

#include <charconv>
#include <cmath>

namespace vazivirire1::viewer {

namespace {

// A number with a fixed count of decimals, "." whatever the locale.
std::string Fixed(double value, int decimals, bool sign = false) {
  // Room for the longest fixed double, 309 digits before the point, plus sign, point and the few
  // decimals used here.
  char text[400];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero, so end.ptr sets the length.
  const std::string digits(text, end.ptr);
  return sign && !std::signbit(value) ? "+" + digits : digits;
}

// value (not negative) in units, sixtieths and 3600ths, the last with
// decimals, rounded there and carried.
struct Sexagesimal {
  double whole;
  int minutes;
  double seconds;
};

Sexagesimal Split(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding once, before splitting, is what carries: 5.9999999 with one decimal becomes 216000
  // tenths, so 6, 0, 0.0 and never 60 seconds.
  double tenths = std::round(value * 3600 * scale);  // in 1/scale seconds
  const double perMinute = 60 * scale;
  const double perUnit = 3600 * scale;
  const double whole = std::floor(tenths / perUnit);
  tenths -= whole * perUnit;
  const double minutes = std::floor(tenths / perMinute);
  tenths -= minutes * perMinute;
  return {whole, static_cast<int>(minutes), tenths / scale};
}

}  // namespace

std::string EraText(double epoch) {
  const double year = std::floor(epoch);
  return year >= 1 ? Fixed(year, 0) + " CE" : Fixed(1 - year, 0) + " BCE";
}

std::string HoursMinutesSeconds(double hours) {
  const Sexagesimal s = Split(std::fabs(hours), 1);
  return Fixed(s.whole, 0) + "h " + std::to_string(s.minutes) + "m " + Fixed(s.seconds, 1) + "s";
}

std::string DegreesMinutesSeconds(double degrees) {
  const Sexagesimal s = Split(std::fabs(degrees), 0);
  // The sign comes from degrees itself, since -0.5 has a whole part of 0 and would lose it.
  return std::string(std::signbit(degrees) ? "-" : "+") + Fixed(s.whole, 0) + "\u00b0 " +
         std::to_string(s.minutes) + "\u2032 " + Fixed(s.seconds, 0) + "\u2033";
}

std::string StarText(const chart::ChartStar& star, std::int32_t hip, const std::string& epochText) {
  const std::string vmag = std::isnan(star.magnitude) ? "none" : Fixed(star.magnitude, 2);
  return "HR " + std::to_string(star.hr) + (hip != 0 ? "   HIP " + std::to_string(hip) : "") +
         "   Vmag " + vmag + "   RA " + Fixed(star.at.hours, 5) + " h (" +
         HoursMinutesSeconds(star.at.hours) + ")   Dec " + Fixed(star.at.degrees, 4, true) +
         "\u00b0 (" + DegreesMinutesSeconds(star.at.degrees) + ")   at epoch " + epochText;
}

}  // namespace vazivirire1::viewer
