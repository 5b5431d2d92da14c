// The one rule that splits a typed list of constellations, for the
// --constellation option and the viewer's field.

#include "chart/constellation_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vazivirire1::testing {
namespace {

using List = std::optional<std::vector<std::string>>;

TEST(ConstellationList, SplitsAtCommasAndBlanksAndRefusesAnEmptyItem) {
  const struct {
    const char* text;
    List expected;
  } cases[] = {
      {"Ori", List{{"Ori"}}},
      {"Ori,UMa", List{{"Ori", "UMa"}}},
      {"Ori UMa\tCas", List{{"Ori", "UMa", "Cas"}}},
      {" Ori , UMa  ", List{{"Ori", "UMa"}}},
      {"ori,Ori", List{{"ori", "Ori"}}},  // as typed: the figures ignore case
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"Ori,,UMa", std::nullopt},
      {"Ori, ,UMa", std::nullopt},
      {",Ori", std::nullopt},
      {"Ori,", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chart::SplitConstellationList(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vazivirire1::testing
