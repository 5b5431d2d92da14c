// Whether a figure file opened by HR number looks like one by HIP number:
// most of its figure lines must read whole in the HIP form, and a file that
// does not read to its end gets no hint.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "viewer/figure_form_hint.h"

namespace vazivirire1::testing {
namespace {

struct HintCase {
  const char* name;
  std::string bytes;
  bool hint;
};

TEST(FigureFormHint, MostFigureLinesMustReadWhole) {
  const HintCase cases[] = {
      {"hip form, comments, blanks, count 0, byte order mark",
       "\xEF\xBB\xBF# figures\nOri 2 1 2 2 3\n\n\t \nAnd 0\nUMa 1 4 5\n", true},
      {"two whole lines against one short", "A 1 1 2\nB 1 3 4\nC 2 5 6 7\n", true},
      {"one whole line against one short after a pair", "A 1 1 2\nC 2 5 6 7\n", false},
      {"one whole line against one bad number", "A 1 1 2\nB 1 0 3\n", false},
      {"the hr form", "Ori    1058  1713\nOri    1713  1852\n", false},
      {"no figure line", "# only\n\n", false},
      {"a line too long to read after whole ones",
       "A 1 1 2\nB 1 3 4\n" + std::string(4194305, '1') + "\n", false},
  };
  for (const HintCase& c : cases) {
    TempDir dir;
    WriteFile("figure.fab", c.bytes);
    EXPECT_EQ(viewer::LooksLikeHipForm("figure.fab"), c.hint) << c.name;
  }
  TempDir dir;
  EXPECT_FALSE(viewer::LooksLikeHipForm("absent.fab"));
}

TEST(FigureFormHint, SkyCultureAgainstTheSample) {
  const std::filesystem::path data(VZV_TEST_DATA_DIR);
  EXPECT_TRUE(viewer::LooksLikeHipForm(
      (data / "skycultures" / "norse" / "constellationship.fab").string()));
  EXPECT_FALSE(viewer::LooksLikeHipForm(std::string(VZV_SAMPLE_DIR) + "/DefaultConstL.txt"));
}

}  // namespace
}  // namespace vazivirire1::testing
