// The title: every name when it fits, else as many as fit and the rest
// counted, never fewer than one name.

#include "chart/chart_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vazivirire1::testing {
namespace {

// from is left unset, so the titles have no part about tracks unless a test sets it.
chart::SkyRequest Listing(const std::vector<std::string>& names) {
  chart::SkyRequest request;
  request.epoch = "2000";
  request.selection = names;
  return request;
}

TEST(ChartTitle, CountsTheNamesThatDoNotFit) {
  const std::vector<std::string> names = {"Ori", "UMa", "Cas", "Cep", "Dra"};
  // Room is counted in characters here, which makes the limits exact. The inner lambda copies
  // room, since it outlives the call.
  auto within = [](std::size_t room) {
    return [room](const std::string& title) { return title.size() <= room; };
  };
  EXPECT_EQ(chart::ChartTitle(Listing(names), within(1000)),
            "Ori, UMa, Cas, Cep and Dra at epoch 2000");
  // This title has 33 characters; with Cas and "2 more" it would have 38, over the 35 allowed.
  EXPECT_EQ(chart::ChartTitle(Listing(names), within(35)), "Ori, UMa and 3 more at epoch 2000");
  EXPECT_EQ(chart::ChartTitle(Listing(names), within(5)), "Ori and 4 more at epoch 2000")
      << "one name at least";
  EXPECT_EQ(chart::ChartTitle(Listing({"Ori", "UMa"}), within(1000)), "Ori and UMa at epoch 2000");
  // With no names there is nothing to shorten, so the title is returned though it exceeds 5.
  EXPECT_EQ(chart::ChartTitle(Listing({}), within(5)), "Constellation figures at epoch 2000");
  chart::SkyRequest tracks = Listing(names);
  tracks.from = "-1000";
  // The tracks' words count too: 73 characters fit in 75, a third name would make 78.
  EXPECT_EQ(chart::ChartTitle(tracks, within(75)),
            "Ori, UMa and 3 more at epoch 2000, faint at -1000, with the stars' tracks");
}

}  // namespace
}  // namespace vazivirire1::testing
