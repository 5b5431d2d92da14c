// The catalogue's stars by HIP number, as a load with HipStars fills them:
// which line a shared number keeps, and which lines have no number.

#include "catalogue/hip_stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "support/catalogue_line.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::StarFields;
using testing::TempDir;
using testing::WriteCatalogue;

// A star at ra degrees whose line gives hip and vmag.
StarFields Star(const std::string& hr, const std::string& ra, const std::string& hip,
                const std::string& vmag) {
  // Only hr, ra and de are given by position; the motion fields stay blank and load as 0, while
  // hip and vmag are set by name.
  StarFields star{hr, ra, "10.0"};
  star.hip = hip;
  star.vmag = vmag;
  return star;
}

struct SharedNumberRow {
  std::string name;
  std::vector<StarFields> stars;
  int keptHr;  // the HR number that HIP 500 finds
  friend void PrintTo(const SharedNumberRow& row, std::ostream* out) { *out << row.name; }
};

class HipStarsSharedNumberTest : public ::testing::TestWithParam<SharedNumberRow> {
 protected:
  TempDir dir_;
};

// A smaller magnitude is brighter, so 4.50 on HR 8 beats 4.60 on HR 7 although its line comes
// later; a tie leaves the earlier line in place.
TEST_P(HipStarsSharedNumberTest, KeepsBrightestThenFirst) {
  WriteCatalogue(GetParam().stars);
  const auto table = std::make_unique<StarTable>();
  HipStars hipStars;
  // The null third argument leaves out the magnitudes by HR; the brightness of lines with one HIP
  // number is still compared for hipStars.
  LoadStarCatalogue(*table, CatalogueFileName, nullptr, &hipStars);
  const HipStars::Star* star = hipStars.Find(500);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->hr, GetParam().keptHr);
  // The values are those of the kept line.
  for (const StarFields& line : GetParam().stars) {
    // The lines of a row have different HR numbers and different ra, so exactly one matches, and
    // its ra identifies the line the values came from.
    if (std::stoi(line.hr) == GetParam().keptHr) {
      EXPECT_DOUBLE_EQ(star->entry.ra, std::stod(line.ra) * M_PI / 180);
    }
  }
}

// The two rows with one blank magnitude mirror each other: a missing magnitude ranks below even
// 9.00, whichever line comes first. 000500 is read as the number 500, not compared as text.
INSTANTIATE_TEST_SUITE_P(Rows, HipStarsSharedNumberTest,
                         ::testing::ValuesIn(std::vector<SharedNumberRow>{
                             {"one line", {Star("7", "1.0", "500", "4.00")}, 7},
                             {"brighter second component",
                              {Star("7", "1.0", "500", "4.60"), Star("8", "2.0", "500", "4.50")},
                              8},
                             {"brighter first component",
                              {Star("7", "1.0", "500", "2.20"), Star("8", "2.0", "500", "3.60")},
                              7},
                             {"equal magnitudes keep the first",
                              {Star("7", "1.0", "500", "4.00"), Star("8", "2.0", "500", "4.00")},
                              7},
                             {"no magnitude at all keeps the first",
                              {Star("7", "1.0", "500", ""), Star("8", "2.0", "500", "")},
                              7},
                             {"a magnitude beats none",
                              {Star("7", "1.0", "500", ""), Star("8", "2.0", "500", "9.00")},
                              8},
                             {"none never beats a magnitude",
                              {Star("7", "1.0", "500", "9.00"), Star("8", "2.0", "500", "")},
                              7},
                             {"number with leading zeros", {Star("7", "1.0", "000500", "4.00")}, 7},
                         }),
                         RowName{});

class HipStarsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
};

TEST_F(HipStarsTest, KeptLineGivesItsOwnValues) {
  // HR 7 is written twice: its slot holds the later line, HIP 500 the
  // earlier one it was read from.
  WriteCatalogue({Star("7", "1.0", "500", "4.00"), Star("7", "2.0", "600", "4.00")});
  HipStars hipStars;
  LoadStarCatalogue(*table_, CatalogueFileName, nullptr, &hipStars);
  // Asserted before the pointers are followed, because Find gives null for a number it does not
  // hold.
  ASSERT_NE(hipStars.Find(500), nullptr);
  ASSERT_NE(hipStars.Find(600), nullptr);
  EXPECT_DOUBLE_EQ(hipStars.Find(500)->entry.ra, M_PI / 180);
  EXPECT_DOUBLE_EQ(hipStars.Find(600)->entry.ra, 2 * M_PI / 180);
  // The HR table follows another rule than HipStars: the last line with an HR number wins there,
  // regardless of magnitude.
  EXPECT_DOUBLE_EQ((*table_)[7].ra, 2 * M_PI / 180);
}

TEST_F(HipStarsTest, LinesWithoutANumberAreFoundByNone) {
  WriteCatalogue({Star("1", "1.0", "", "1.0"), Star("2", "1.0", "0", "1.0"),
                  Star("3", "1.0", "-5", "1.0"), Star("4", "1.0", "12a", "1.0"),
                  Star("5", "1.0", "77", "1.0")});
  HipStars hipStars;
  LoadStarCatalogue(*table_, CatalogueFileName, nullptr, &hipStars);
  // Five lines but one entry: blank, 0, negative and partly numeric texts all count as no number.
  EXPECT_EQ(hipStars.Size(), 1u);
  // A text that does not read must not end up filed under 0, where all such stars would share one
  // entry.
  EXPECT_EQ(hipStars.Find(0), nullptr);
  EXPECT_EQ(hipStars.Find(-5), nullptr);
  ASSERT_NE(hipStars.Find(77), nullptr);
  EXPECT_EQ(hipStars.Find(77)->hr, 5);
  // Every line still loads its HR slot.
  for (int hr = 1; hr <= 5; ++hr) EXPECT_FALSE(IsMissing((*table_)[hr])) << hr;
}

// The same HipStars object serves both loads, so HIP 10 can be gone only because the second load
// dropped it.
TEST_F(HipStarsTest, EveryLoadStartsEmpty) {
  WriteCatalogue({Star("1", "1.0", "10", "1.0")});
  HipStars hipStars;
  LoadStarCatalogue(*table_, CatalogueFileName, nullptr, &hipStars);
  WriteCatalogue({Star("1", "1.0", "20", "1.0")});
  LoadStarCatalogue(*table_, CatalogueFileName, nullptr, &hipStars);
  EXPECT_EQ(hipStars.Find(10), nullptr);
  EXPECT_NE(hipStars.Find(20), nullptr);
}

TEST_F(HipStarsTest, LoadWithoutHipStarsIgnoresTheColumn) {
  // The HR load reads no HIP number: a text there changes nothing.
  WriteCatalogue({Star("1", "1.0", "xyz", "1.0")});
  // With the table as the only argument, the star must load just as it would with a blank HIP
  // field.
  LoadStarCatalogue(*table_);
  EXPECT_DOUBLE_EQ((*table_)[1].ra, M_PI / 180);
}

}  // namespace
}  // namespace vazivirire1
