// A batch of line files put in place together: in the order added, and
// stopping at the first that cannot be, with the files before it in place
// and the rest as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/line_file_batch.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A finished replacement of name holding text.
std::unique_ptr<LineFileReplacement> Finished(const std::string& name, const std::string& text,
                                              bool holdEarlier = false) {
  auto file = std::make_unique<LineFileReplacement>(name, holdEarlier);
  file->EmptyInPlace();
  file->Lines().Write(text);
  file->Finish();
  return file;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LineFileBatch, PutsEveryFileInPlaceAcrossFolders) {
  TempDir dir;
  std::filesystem::create_directory("sub");
  WriteFile("a.cln", "earlier a\n");
  LineFileBatch batch;
  batch.Add(Finished("a.cln", "new a\n", true));
  batch.Add(Finished("sub/b.cln", "new b\n"));
  batch.Add(Finished("c.cln", "new c\n", true));
  EXPECT_EQ(ReadFile("a.cln"), "earlier a\n") << "nothing in place before Publish";
  std::string failure;
  std::vector<std::unique_ptr<LineFileReplacement>> placed;
  EXPECT_EQ(batch.Publish(failure, &placed), 3u);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(placed.size(), 3u);
  EXPECT_EQ(batch.Size(), 0u);
  EXPECT_EQ(ReadFile("a.cln"), "new a\n");
  EXPECT_EQ(ReadFile("sub/b.cln"), "new b\n");
  EXPECT_EQ(ReadFile("c.cln"), "new c\n");
  placed.clear();  // closes the replaced a.cln
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.cln", "c.cln", "sub"}));
  EXPECT_EQ(Names("sub"), std::vector<std::string>{"b.cln"});
}

TEST(LineFileBatch, StopsAtTheFirstFileThatCannotBePutInPlace) {
  TempDir dir;
  for (const char* name : {"a.cln", "c.cln"}) WriteFile(name, "earlier\n");
  LineFileBatch batch;
  batch.Add(Finished("a.cln", "new a\n", true));
  batch.Add(Finished("b.cln", "new b\n"));
  batch.Add(Finished("c.cln", "new c\n", true));
  std::filesystem::create_directory("b.cln");  // a file cannot be renamed over it
  std::string failure;
  EXPECT_EQ(batch.Publish(failure), 1u);
  EXPECT_EQ(failure, "b.cln: Is a directory");
  EXPECT_EQ(ReadFile("a.cln"), "new a\n");
  EXPECT_TRUE(std::filesystem::is_directory("b.cln"));
  EXPECT_EQ(ReadFile("c.cln"), "earlier\n");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.cln", "b.cln", "c.cln"}))
      << "no temporary file left";
}

}  // namespace
}  // namespace vazivirire1
