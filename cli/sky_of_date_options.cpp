/*
 * Defines the rules of the sky-of-date options and turns what was given into a chart::SkyOfDate.
 * SkyOfDateOptions reads the frame first, then the latitude, which may switch the frame, then the
 * sidereal time, which depends on the latitude; that order must stay. An option absent from a
 * subcommand's rules cannot have been given, so its default stands here. CheckEpochsOfDate is a
 * separate step for callers that know their epochs.
 */
#include "cli/sky_of_date_options.h"

#include "cli/usage_error.h"
#include "conversion/epoch.h"

namespace vazivirire1::cli {

OptionRule FrameOptionRule() {
  return {"--frame", "FRAME", Occurrence::Optional,
          "catalogue: on the catalogue's axes, the equator of about\n"
          "J2000, as planetarium programs read them (the default);\n"
          "date: on the mean equator and equinox of the epoch, the\n"
          "sky as it was seen then (long-term precession; the\n"
          "epoch's number is taken as a Julian epoch, from -200000\n"
          "to 200000)",
          "catalogue|date"};
}

OptionRule LatitudeOptionRule() {
  return {"--latitude", "DEG", Occurrence::Optional,
          "the observer's latitude, -90 to 90, north positive\n"
          "(implies --frame date): the sky that never rises there\n"
          "is shaded and the circumpolar limit outlined"};
}

OptionRule SiderealTimeOptionRule() {
  return {"--sidereal-time", "H", Occurrence::Optional,
          "local sidereal time, 0 to below 24 hours (needs\n"
          "--latitude): the observer's hemisphere, the horizon as\n"
          "the frame and the zenith at the centre"};
}

OptionRule EclipticOptionRule() {
  // The empty value name makes this a switch, so ParseOptions rejects "--ecliptic=yes".
  return {"--ecliptic", "", Occurrence::Optional, "also draw the ecliptic of date"};
}

OptionRule PoleTrackOptionRule() {
  return {"--pole-track", "", Occurrence::Optional,
          "draw the celestial pole's path over the epochs of a\n"
          "time-lapse, or from --from to --epoch"};
}

bool FrameOfDateOption(const ParsedOptions& options, const std::string& subcommand) {
  // The default passes the same test as a typed value, so leaving the option out means catalogue.
  const std::string frame = options.ValueOr("--frame", "catalogue");
  if (frame != "catalogue" && frame != "date") {
    throw UsageError("bad value '" + frame + "' for --frame: expected catalogue or date",
                     subcommand);
  }
  return frame == "date";
}

chart::SkyOfDate SkyOfDateOptions(const ParsedOptions& options, const std::string& subcommand) {
  chart::SkyOfDate sky;
  sky.ofDate = FrameOfDateOption(options, subcommand);
  if (options.Has("--latitude")) {
    const std::string text = options.ValueOr("--latitude", "");
    sky.latitude = chart::ReadLatitude(text);
    // An empty result means the text was refused; zero degrees is a value like the others, since
    // this tests presence and not the number.
    if (!sky.latitude) {
      throw UsageError(
          "bad latitude '" + text + "' for --latitude: expected degrees from -90 to 90",
          subcommand);
    }
    // Has tells a typed "--frame catalogue", which contradicts a latitude, from the mere default,
    // which the latitude overrides on the next step.
    if (options.Has("--frame") && !sky.ofDate) {
      throw UsageError("--latitude needs the frame of date, not --frame catalogue", subcommand);
    }
    sky.ofDate = true;
  }
  if (options.Has("--sidereal-time")) {
    const std::string text = options.ValueOr("--sidereal-time", "");
    sky.siderealTime = chart::ReadSiderealTime(text);
    if (!sky.siderealTime) {
      throw UsageError(
          "bad sidereal time '" + text + "' for --sidereal-time: expected hours from 0 to below 24",
          subcommand);
    }
    // Tested after the value is read, so a malformed sidereal time is reported before a missing
    // latitude. It relies on the latitude having been stored above.
    if (!sky.latitude) throw UsageError("--sidereal-time needs --latitude", subcommand);
  }
  sky.ecliptic = options.Has("--ecliptic");
  sky.poleTrack = options.Has("--pole-track");
  return sky;
}

void CheckEpochsOfDate(const std::vector<std::string>& epochs,
                       const std::optional<std::string>& from, const std::string& subcommand) {
  const auto check = [&](const std::string& epoch) {
    // The failure text doubles as the result: empty means the epoch passes, anything else becomes
    // the usage error's message.
    const std::string failure = EpochOfDateFailure(epoch);
    if (!failure.empty()) throw UsageError(failure, subcommand);
  };
  // The start is checked before the list, so it is the one named when both are out of range.
  if (from) check(*from);
  for (const std::string& epoch : epochs) check(epoch);
}

}  // namespace vazivirire1::cli
