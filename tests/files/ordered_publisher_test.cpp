// Files made on workers and put in place in their order: a failure stops the
// call with the files before it in place and those after it as they were,
// with one worker and with several.

#include "files/ordered_publisher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Drives PublishInOrder with one worker and with three, over items that each own a
// LineFileReplacement. The maker callback writes and finishes the file for its index and hands the
// item back; the publisher then puts it in place and reports through the second callback. A
// FileFailure thrown by the maker must come back inside the outcome, while an exception of another
// kind must leave the call as it was thrown.
struct Item {
  std::unique_ptr<LineFileReplacement> file;
};

class OrderedPublisherTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(OrderedPublisherTest, StopsAtTheFirstFailureWithTheFilesBeforeItInPlace) {
  TempDir dir;
  constexpr std::size_t Count = 10;
  constexpr std::size_t Failing = 6;
  for (std::size_t i = 0; i < Count; ++i) WriteFile("f" + std::to_string(i), "earlier\n");
  PublishSettings settings;
  settings.batch = 4;
  settings.window = 5;
  settings.workers = GetParam();
  settings.dropOnWorkers = true;
  std::vector<std::size_t> done;
  LineFileBatch batch;
  const PublishOutcome outcome = PublishInOrder<Item>(
      batch, 0, Count, settings,
      [](std::size_t i, unsigned) {
        // The outcome joins the name and the text given here, so item 6 reads "f6: it fails".
        if (i == Failing) throw FileFailure("it fails", "f" + std::to_string(i), 0);
        Item item{std::make_unique<LineFileReplacement>("f" + std::to_string(i), true)};
        item.file->Lines().Write("new " + std::to_string(i) + "\n");
        item.file->Finish();
        return item;
      },
      {}, [&done](std::size_t count) { done.push_back(count); });
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.failedItem, Failing);
  EXPECT_EQ(outcome.failure, "f6: it fails");
  // The callback gets the running number of files in place: items 0 to 5 come before the failing
  // 6, so the last count is 6.
  EXPECT_EQ(done, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
  for (std::size_t i = 0; i < Count; ++i) {
    EXPECT_EQ(ReadFile("f" + std::to_string(i)),
              i < Failing ? "new " + std::to_string(i) + "\n" : "earlier\n")
        << i;
  }
  // The ten earlier files are replaced or kept, never added to, so an eleventh entry would be a
  // leftover replacement of an item that was not put in place.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, Count) << "no temporary file is left";
}

TEST_P(OrderedPublisherTest, PassesOnWhatIsNoRunFailure) {
  TempDir dir;
  PublishSettings settings;
  settings.workers = GetParam();
  LineFileBatch batch;
  EXPECT_THROW(
      PublishInOrder<Item>(batch, 0, 3, settings,
                           [](std::size_t, unsigned) -> Item { throw std::logic_error("a fault"); },
                           {}, {}),
      std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(Workers, OrderedPublisherTest, ::testing::Values(1u, 3u));

}  // namespace
}  // namespace vazivirire1
