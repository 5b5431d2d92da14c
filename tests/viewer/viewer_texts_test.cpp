// What the viewer says in words, and the speeds J and L step through.

#include "viewer/viewer_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "viewer/viewer_form.h"

namespace vazivirire1::testing {
namespace {

// The year is the epoch rounded down, and a result y of 0 or less is written as 1 - y BCE, since
// no year zero exists: 0.5 gives 0 and so 1 BCE, -0.5 gives -1 and so 2 BCE.
TEST(ViewerTexts, EraIsTheHistoricalYearOfTheEpoch) {
  const struct {
    double epoch;
    const char* era;
  } cases[] = {
      {2000, "2000 CE"},     {2000.99, "2000 CE"},   {1, "1 CE"},   {0.5, "1 BCE"},
      {0, "1 BCE"},          {-0.5, "2 BCE"},        {-1, "2 BCE"}, {-50000, "50001 BCE"},
      {200000, "200000 CE"}, {1e9, "1000000000 CE"},
  };
  for (const auto& c : cases) EXPECT_EQ(viewer::EraText(c.epoch), c.era) << c.epoch;
}

// Rounding is done on the smallest unit and must carry upwards, so that 60 never appears as
// seconds or minutes. 5.919529 h leaves 55.17174 min, and 0.17174 min is 10.3 s.
TEST(ViewerTexts, SexagesimalRoundsAndCarries) {
  EXPECT_EQ(viewer::HoursMinutesSeconds(5.919529), "5h 55m 10.3s");
  EXPECT_EQ(viewer::HoursMinutesSeconds(0), "0h 0m 0.0s");
  EXPECT_EQ(viewer::HoursMinutesSeconds(1.9999999), "2h 0m 0.0s") << "59.99 s carries";
  EXPECT_EQ(viewer::DegreesMinutesSeconds(7.4070), "+7\u00b0 24\u2032 25\u2033");
  EXPECT_EQ(viewer::DegreesMinutesSeconds(-16.7161), "-16\u00b0 42\u2032 58\u2033");
  EXPECT_EQ(viewer::DegreesMinutesSeconds(-0.0001), "-0\u00b0 0\u2032 0\u2033")
      << "the sign of a small southern declination stays";
  // This is only 0.036 arc seconds short of 90 degrees, so the carry runs through both seconds and
  // minutes.
  EXPECT_EQ(viewer::DegreesMinutesSeconds(89.99999), "+90\u00b0 0\u2032 0\u2033");
}

TEST(ViewerTexts, StarTextGivesBothNumbersAndBothForms) {
  chart::ChartStar star;
  star.hr = 2061;
  star.magnitude = 0.45;
  // Right ascension is in hours and declination in degrees; the text rounds them to five and four
  // decimals.
  star.at = {5.919529, 7.407064};
  EXPECT_EQ(viewer::StarText(star, 27989, "2000"),
            "HR 2061   HIP 27989   Vmag 0.45   RA 5.91953 h (5h 55m 10.3s)   Dec +7.4071\u00b0 "
            "(+7\u00b0 24\u2032 25\u2033)   at epoch 2000");
  // NaN stands for a star without a magnitude, and a HIP number of 0 leaves that field out
  // altogether.
  star.magnitude = std::numeric_limits<double>::quiet_NaN();
  const std::string withoutHip = viewer::StarText(star, 0, "-50000");
  EXPECT_EQ(withoutHip.find("HIP"), std::string::npos) << withoutHip;
  EXPECT_NE(withoutHip.find("Vmag none"), std::string::npos) << withoutHip;
}

// The steps run through both signs without a zero between 1 and -1, and stop at 100000 either way.
TEST(ViewerSpeeds, JAndLStepThroughTheSpeedsAndBackwards) {
  EXPECT_EQ(viewer::NextSpeed(1000, +1), 10000);
  EXPECT_EQ(viewer::NextSpeed(1000, -1), 100);
  EXPECT_EQ(viewer::NextSpeed(1, -1), -1) << "slower than the slowest forward is backwards";
  EXPECT_EQ(viewer::NextSpeed(-1, +1), 1);
  EXPECT_EQ(viewer::NextSpeed(-1000, -1), -10000) << "J again plays backwards faster";
  EXPECT_EQ(viewer::NextSpeed(250, +1), 1000) << "a typed speed goes to the next step";
  EXPECT_EQ(viewer::NextSpeed(100000, +1), 100000);
  EXPECT_EQ(viewer::NextSpeed(-100000, -1), -100000);
}

}  // namespace
}  // namespace vazivirire1::testing
