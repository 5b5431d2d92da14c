/*
 * Runs LoadStarCatalogue over small files written to a temporary directory, and over the sample
 * catalogue, and compares the table slots with values worked out from the text. Lines are built
 * from a StarFields record by StarLine, changed field by field or cut at a column, then passed
 * with a header to the fixture's Load, which writes the file and turns a thrown failure into its
 * message. One table lives for a whole test, so a second load shows what is emptied and what
 * survives a failure. ExpectStar allows for rounding in the last places, while the worked example
 * and the sample rounding rows demand exact doubles.
 */
#include "catalogue/catalogue_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/quoting_failure.h"
#include "support/catalogue_line.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::RowName;
using testing::StarFields;
using testing::StarLine;
using testing::TempDir;
using testing::WriteFile;

// The loader drops the first line of the file unread, so this text only has to fill that place;
// other cases use the bare word "header" instead.
const std::string Header = "HIP    C HD     Vmag      HR  Name             RAdeg\n";

// The texts follow the member order of StarFields: HR, ra, de, pmra, pmde, parallax, rv.
// ExpectStar takes parallax before the two motions, so the numbers in ExpectGoodStar stand in
// another order, and both must be changed together.
StarFields GoodStar(const std::string& hr) {
  return {hr, "10.5", "-20.25", "12.50", "-3.25", "5.00", "1.5"};
}

// Checks a loaded slot against the file's values, to double precision.
void ExpectStar(const StarEntry& star, double raDeg, double deDeg, double parallaxMas,
                double pmraMas, double pmdeMas, double rv) {
  EXPECT_DOUBLE_EQ(star.ra, raDeg * M_PI / 180);
  EXPECT_DOUBLE_EQ(star.de, deDeg * M_PI / 180);
  // The file gives milliarcseconds: 12.5 / 1000 is 0.0125 arcseconds, / 3600 turns that into
  // degrees, and pi/180 into radians. The loader may round its steps differently, which the four
  // units in the last place allowed by EXPECT_DOUBLE_EQ absorb.
  EXPECT_DOUBLE_EQ(star.pmra, pmraMas / 1000 / 3600 * M_PI / 180);
  EXPECT_DOUBLE_EQ(star.pmde, pmdeMas / 1000 / 3600 * M_PI / 180);
  EXPECT_DOUBLE_EQ(star.parallax, parallaxMas / 1000);
  EXPECT_DOUBLE_EQ(star.rv, rv);
}

void ExpectGoodStar(const StarEntry& star) {
  ExpectStar(star, 10.5, -20.25, 5.0, 12.5, -3.25, 1.5);
}

// Base of the tests here. gtest builds a new fixture for each test, so every test has its own
// table, but loads within one test share it. No step clears the table between them; whatever
// disappears was removed by the loader.
class LoadStarCatalogueTest : public ::testing::Test {
 protected:
  // Writes the catalogue file and loads it; the failure message, or "" on success.
  std::string Load(const std::string& bytes) {
    WriteFile(CatalogueFileName, bytes);
    return LoadMessage();
  }

  std::string LoadMessage() {
    try {
      LoadStarCatalogue(table());
      return "";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  }

  // Slots that hold a star; every other slot must be wholly empty.
  int LoadedCount() const {
    int count = 0;
    for (int hr = FirstHR; hr <= LastHR; ++hr) {
      const StarEntry& s = (*table_)[hr];
      if (!IsMissing(s)) {
        ++count;
        continue;
      }
      // The five fields besides ra are compared here, so a loader that stored part of a line
      // without its ra would be noticed. EXPECT is used because gtest's ASSERT macros need a
      // function that returns void.
      const bool empty = s.de == MissingValue && s.pmra == MissingValue && s.pmde == MissingValue &&
                         s.parallax == MissingValue && s.rv == MissingValue;
      EXPECT_TRUE(empty) << "slot " << hr << " is half empty";
    }
    return count;
  }

  StarTable& table() { return *table_; }

 private:
  TempDir dir_;
  std::unique_ptr<StarTable> table_ = std::make_unique<StarTable>();
};

TEST_F(LoadStarCatalogueTest, WorkedExampleConvertsUnits) {
  const std::string line = StarLine({"12", "1.0", "0.0", "1000", "-1000", "100", "12.5"});
  ASSERT_EQ(Load(Header + line + "\n"), "");
  const StarEntry& star = table()[12];
  // Exact comparison, with hexadecimal literals so that no decimal rounding enters. 1000 mas is 1
  // arcsecond, hence 1/3600 degree for pmra, and 100 mas of parallax becomes 0.1.
  EXPECT_EQ(star.ra, 0x1.1df46a2529d39p-6);  // pi/180
  EXPECT_EQ(star.de, 0.0);
  EXPECT_EQ(star.pmra, 0x1.455a5b2ff8f9dp-18);  // pi/(180*3600)
  EXPECT_EQ(star.pmde, -0x1.455a5b2ff8f9dp-18);
  EXPECT_EQ(star.parallax, 0.1);
  EXPECT_EQ(star.rv, 12.5);
  EXPECT_EQ(LoadedCount(), 1);
  EXPECT_TRUE(IsMissing(table()[LastHR]));
}

struct HrCase {
  const char* name;
  const char* hr;  // the text of columns 27-30
  friend void PrintTo(const HrCase& c, std::ostream* out) { *out << c.name; }
};

class HrNumberTest : public LoadStarCatalogueTest, public ::testing::WithParamInterface<HrCase> {};

TEST_P(HrNumberTest, MayStandAnywhereInItsColumns) {
  ASSERT_EQ(Load(Header + StarLine(GoodStar(GetParam().hr)) + "\n"), "");
  ExpectGoodStar(table()[12]);
  EXPECT_EQ(LoadedCount(), 1);
}

// Each text fills the four columns exactly and means 12: $C and x0C are hexadecimal, and &14 is
// octal, 1 * 8 + 4.
INSTANTIATE_TEST_SUITE_P(
    Texts, HrNumberTest,
    ::testing::Values(HrCase{"right-aligned", "  12"}, HrCase{"left-aligned", "12  "},
                      HrCase{"centred", " 12 "}, HrCase{"plus sign", " +12"},
                      HrCase{"leading zeros", "0012"}, HrCase{"tabs around", "\t12\t"},
                      HrCase{"hexadecimal after $", "  $C"}, HrCase{"hexadecimal after x0", " x0C"},
                      HrCase{"octal after &", " &14"}),
    RowName());

struct LineEndCase {
  const char* name;
  const char* end;
  bool atFileEnd;  // whether the last line has one too
  friend void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }
};

class LineEndTest : public LoadStarCatalogueTest,
                    public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEndTest, LoadsAlike) {
  const LineEndCase& c = GetParam();
  const std::vector<std::string> lines = {StarLine(GoodStar("1")), StarLine(GoodStar("9999")),
                                          StarLine({"500", "359.5", "89.5", "", "", "", ""})};
  std::string bytes = "header";
  // The line end goes before each star, so the first one closes the header and the last star has
  // none unless atFileEnd adds it. A CR LF counted as two ends would give an empty line, which
  // fails the load, as would a final end taken as the start of another line.
  for (const std::string& line : lines) bytes += c.end + line;
  if (c.atFileEnd) bytes += c.end;
  ASSERT_EQ(Load(bytes), "");
  EXPECT_EQ(LoadedCount(), 3);
  ExpectGoodStar(table()[1]);
  ExpectGoodStar(table()[9999]);
  ExpectStar(table()[500], 359.5, 89.5, 0, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, LineEndTest,
                         ::testing::Values(LineEndCase{"LF", "\n", true},
                                           LineEndCase{"CR LF", "\r\n", true},
                                           LineEndCase{"CR", "\r", true},
                                           LineEndCase{"LF, none at the end", "\n", false}),
                         RowName());

struct MotionCase {
  const char* name;
  std::string line;
  double parallax, pmra, pmde, rv;  // in the file's units
  friend void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<MotionCase> MotionCases() {
  StarFields comma = GoodStar("7");
  comma.parallax = "5,00";
  comma.pmra = "12,50";
  comma.pmde = "-3,25";
  comma.rv = "1,5";
  StarFields text = GoodStar("7");
  text.pmra = "fast";
  // Text after the number spoils the whole field: rv becomes 0, not 1.5, while the untouched pmde
  // beside the bad pmra still reads.
  text.rv = "1.5km";
  // Cuts are made by column. Parallax stands right-aligned in columns 75-80, so "5.00" starts at
  // 77; a line of 78 bytes keeps "5.", still a number. Column 73 is the last of de and 98 the last
  // of pmde, so those cuts remove whole fields.
  const std::string full = StarLine(GoodStar("7"));
  return {
      {"decimal commas", StarLine(comma), 0, 0, 0, 0},
      {"text", StarLine(text), 5, 0, -3.25, 0},
      {"ends after column 98", full.substr(0, 98), 5, 12.5, -3.25, 0},
      {"ends after column 73", full.substr(0, 73), 0, 0, 0, 0},
      {"parallax cut to \"5.\"", full.substr(0, 78), 5, 0, 0, 0},
  };
}

class MotionFieldTest : public LoadStarCatalogueTest,
                        public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionFieldTest, ThatDoesNotReadIsZero) {
  const MotionCase& c = GetParam();
  ASSERT_EQ(Load(Header + c.line + "\n"), "");
  ExpectStar(table()[7], 10.5, -20.25, c.parallax, c.pmra, c.pmde, c.rv);
}

INSTANTIATE_TEST_SUITE_P(Lines, MotionFieldTest, ::testing::ValuesIn(MotionCases()), RowName());

TEST_F(LoadStarCatalogueTest, NoStarLinesLeaveEverySlotEmpty) {
  // The last text is a good star line standing first in its file, so it is taken as the header and
  // loads nothing.
  for (const std::string& bytes : {std::string(), std::string("header"), std::string("header\n"),
                                   StarLine(GoodStar("12")) + "\r\n"}) {
    // A star is loaded first in each round so that the count of 0 afterwards proves the slots were
    // emptied, not just never filled.
    ASSERT_EQ(Load(Header + StarLine(GoodStar("3")) + "\n"), "");
    ASSERT_EQ(LoadedCount(), 1);
    EXPECT_EQ(Load(bytes), "") << '"' << bytes << '"';
    EXPECT_EQ(LoadedCount(), 0) << '"' << bytes << '"';
  }
}

TEST_F(LoadStarCatalogueTest, LastLineWithTheSameHrWins) {
  StarFields later = GoodStar("12");
  later.ra = "200.0";
  // A blank rv must come out as 0 and not as the 1.5 of the earlier line: the later line replaces
  // the whole slot, not only the fields it fills.
  later.rv = "";
  ASSERT_EQ(Load(Header + StarLine(GoodStar("12")) + "\n" + StarLine(later) + "\n"), "");
  ExpectStar(table()[12], 200.0, -20.25, 5.0, 12.5, -3.25, 0.0);
  EXPECT_EQ(LoadedCount(), 1);
}

// The chart's magnitudes come from the same load: columns 17-21 by HR, NaN
// where there is none, and a magnitude that does not read fails no line.
TEST_F(LoadStarCatalogueTest, MagnitudesReadAlongWithoutFailingALine) {
  auto withVmag = [](const std::string& hr, const std::string& vmag) {
    std::string line = StarLine(GoodStar(hr));
    // Right-aligns the text to end at column 21: "3.50" goes in at offset 17, that is columns
    // 18-21. A text longer than five bytes would run into the columns to the left, and an empty
    // one changes nothing.
    line.replace(21 - vmag.size(), vmag.size(), vmag);
    return line + "\n";
  };
  WriteFile(CatalogueFileName, Header + withVmag("1", "3.50") + withVmag("2", "") +
                                   withVmag("3", "1e999") + withVmag("4", "x") +
                                   withVmag("5", "-1.2") + withVmag("5", "0.25"));
  std::vector<double> magnitudes = {1.0};
  LoadStarCatalogue(table(), CatalogueFileName, &magnitudes);
  ASSERT_EQ(magnitudes.size(), static_cast<std::size_t>(LastHR) + 1);
  EXPECT_EQ(magnitudes[1], 3.5);
  EXPECT_TRUE(std::isnan(magnitudes[2])) << "blank";
  EXPECT_TRUE(std::isnan(magnitudes[3])) << "beyond the doubles";
  EXPECT_TRUE(std::isnan(magnitudes[4])) << "not a number";
  EXPECT_EQ(magnitudes[5], 0.25) << "the last line wins";
  EXPECT_TRUE(std::isnan(magnitudes[0]) && std::isnan(magnitudes[6]));
  EXPECT_EQ(LoadedCount(), 5);
  ExpectGoodStar(table()[3]);
}

struct FailureCase {
  std::string name;
  std::string lines;  // the file after its header
  std::string message;
  int loaded;  // slots loaded before the failure
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

StarFields With(StarFields f, std::string StarFields::*field, const std::string& text) {
  f.*field = text;
  return f;
}

std::vector<FailureCase> FailureCases() {
  const StarFields good = GoodStar("12");
  const std::string full = StarLine(good);
  std::vector<FailureCase> cases;
  // For a single bad line right after the header: the expected message is the prefix and the line
  // without its line end, and no slot is loaded.
  auto add = [&](const char* name, const std::string& line, const char* prefix) {
    cases.push_back({name, line + "\n", prefix + line, 0});
  };
  add("empty line", "", "hrn ");
  add("blanks only", "   \t   ", "hrn ");
  add("shorter than the HR field", "short line", "hrn ");
  add("HR blank", StarLine(With(good, &StarFields::hr, "")), "hrn ");
  add("HR 0", StarLine(With(good, &StarFields::hr, "0")), "hrn ");
  add("HR negative", StarLine(With(good, &StarFields::hr, "-5")), "hrn ");
  add("HR 12a", StarLine(With(good, &StarFields::hr, "12a")), "hrn ");
  add("HR 1 2", StarLine(With(good, &StarFields::hr, "1 2")), "hrn ");
  add("HR 1.0", StarLine(With(good, &StarFields::hr, "1.0")), "hrn ");
  // Two bad fields in one line fix the order of the checks: the HR number is judged before ra.
  add("HR and ra bad", StarLine(With(With(good, &StarFields::hr, "0"), &StarFields::ra, "x")),
      "hrn ");
  add("ends before ra", full.substr(0, 48), "ar ");
  add("ra blank", StarLine(With(good, &StarFields::ra, "")), "ar ");
  add("ra decimal comma", StarLine(With(good, &StarFields::ra, "10,5")), "ar ");
  // This number equals MissingValue, the mark of an empty field, so a star with it could not be
  // told from an empty slot, and the line fails as if ra were unreadable.
  add("ra MissingValue", StarLine(With(good, &StarFields::ra, "1.23456e99")), "ar ");
  add("ra text", StarLine(With(good, &StarFields::ra, "ten")), "ar ");
  add("ra and de bad", StarLine(With(With(good, &StarFields::ra, "x"), &StarFields::de, "x")),
      "ar ");
  add("ends before de", full.substr(0, 61), "de ");
  add("de decimal comma", StarLine(With(good, &StarFields::de, "-20,25")), "de ");
  add("de MissingValue", StarLine(With(good, &StarFields::de, "1.23456e99")), "de ");
  add("line quoted untrimmed", StarLine(With(good, &StarFields::de, "?")) + " \t\x01", "de ");
  cases.push_back({"extra line end at the end", full + "\n\n", "hrn ", 1});
  cases.push_back({"blank line between stars", full + "\r\n\r\n" + full, "hrn ", 1});
  // A number beyond the double range fails in every real field.
  const std::pair<const char*, std::string StarFields::*> realFields[] = {
      {"ra", &StarFields::ra},     {"de", &StarFields::de},     {"parallax", &StarFields::parallax},
      {"pmra", &StarFields::pmra}, {"pmde", &StarFields::pmde}, {"rv", &StarFields::rv}};
  for (const auto& [name, field] : realFields) {
    cases.push_back({std::string(name) + " 1e400", StarLine(With(good, field, "1e400")) + "\n",
                     "Floating point overflow", 0});
  }
  // 1e400 still fits an 80-bit long double, while 1e5000 is beyond that as well, yet the failure
  // must read the same.
  cases.push_back({"pmra 1e5000", StarLine(With(good, &StarFields::pmra, "1e5000")) + "\n",
                   "Floating point overflow", 0});
  return cases;
}

class LoadFailureTest : public LoadStarCatalogueTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailureTest, QuotesTheLine) {
  const FailureCase& c = GetParam();
  EXPECT_EQ(Load(Header + c.lines), c.message);
  EXPECT_EQ(LoadedCount(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(Lines, LoadFailureTest, ::testing::ValuesIn(FailureCases()), RowName());

TEST_F(LoadStarCatalogueTest, FailureKeepsEarlierLinesOnly) {
  ASSERT_EQ(Load(Header + StarLine(GoodStar("7")) + "\n"), "");
  StarFields first = GoodStar("1");
  // Differs from the 10.5 of the failing line for the same HR, so the check on slot 1 shows that a
  // ra already read is not stored when de fails.
  first.ra = "1.0";
  const std::string failing = StarLine(With(GoodStar("1"), &StarFields::de, "bad"));
  const std::string bytes = Header + StarLine(first) + "\n" + StarLine(GoodStar("2")) + "\n" +
                            failing + "\n" + StarLine(GoodStar("4")) + "\n";
  EXPECT_EQ(Load(bytes), "de " + failing);
  ExpectStar(table()[1], 1.0, -20.25, 5.0, 12.5, -3.25, 1.5);  // the failing line wrote nothing
  ExpectGoodStar(table()[2]);
  EXPECT_TRUE(IsMissing(table()[4]));  // never read
  EXPECT_TRUE(IsMissing(table()[7]));  // emptied at the start
  EXPECT_EQ(LoadedCount(), 2);
}

// The message quotes the whole line, NUL bytes included; what(), a C string,
// ends at the first NUL.
TEST_F(LoadStarCatalogueTest, LineWithANulIsQuotedWhole) {
  // The length is given because the literal would otherwise end at its NUL. Such a text is no
  // number, so de fails.
  const std::string line = StarLine(With(GoodStar("12"), &StarFields::de, std::string("1\0x", 3)));
  WriteFile(CatalogueFileName, Header + line + "\n");
  try {
    LoadStarCatalogue(table());
    ADD_FAILURE() << "the line loaded";
  } catch (const QuotingFailure& failure) {
    EXPECT_EQ(failure.Message(), "de " + line);
    EXPECT_EQ(std::string(failure.what()), "de " + line.substr(0, line.find('\0')));
  }
}

// The table is emptied before the open fails: the star from the first load is gone although no
// second file was read.
TEST_F(LoadStarCatalogueTest, MissingFileEmptiesTheTable) {
  ASSERT_EQ(Load(Header + StarLine(GoodStar("7")) + "\n"), "");
  std::filesystem::remove(CatalogueFileName);
  EXPECT_EQ(LoadMessage(), "File not found");
  EXPECT_EQ(LoadedCount(), 0);
}

TEST_F(LoadStarCatalogueTest, LoadsTheSampleCatalogue) {
  std::filesystem::copy_file(std::filesystem::path(VZV_SAMPLE_DIR) / CatalogueFileName,
                             CatalogueFileName);
  ASSERT_EQ(LoadMessage(), "");
  EXPECT_EQ(LoadedCount(), 9069);
  // HR 2491 (Sirius): ra 101.28850103, de -16.71322820, plx 379.21,
  // pmra -546.02, pmde -1223.10, rv -7.6.
  ExpectStar(table()[2491], 101.28850103, -16.71322820, 379.21, -546.02, -1223.10, -7.6);
  ExpectStar(table()[1], 1.29074928, 45.22907618, 6.13, -28.88, -19.19, 0.0);
}

// Exact values, worked out in rational arithmetic with each rounding in its
// place. Each row fails when one of the steps is done otherwise.
struct RoundingCase {
  const char* name;  // what the row catches
  int hr;
  // The rows fill this by position in the order ra, de, pmra, pmde, parallax, rv, which is not the
  // parameter order of ExpectStar.
  StarEntry want;
  friend void PrintTo(const RoundingCase& c, std::ostream* out) { *out << c.name; }
};

class SampleRoundingTest : public LoadStarCatalogueTest,
                           public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(SampleRoundingTest, StarRoundsWhereItShould) {
  const RoundingCase& c = GetParam();
  std::filesystem::copy_file(std::filesystem::path(VZV_SAMPLE_DIR) / CatalogueFileName,
                             CatalogueFileName);
  ASSERT_EQ(LoadMessage(), "");
  const StarEntry& got = table()[c.hr];
  // Compared exactly, because the tolerance of EXPECT_DOUBLE_EQ would hide the last-bit
  // differences these rows are there to catch.
  EXPECT_EQ(got.ra, c.want.ra);
  EXPECT_EQ(got.de, c.want.de);
  EXPECT_EQ(got.pmra, c.want.pmra);
  EXPECT_EQ(got.pmde, c.want.pmde);
  EXPECT_EQ(got.parallax, c.want.parallax);
  EXPECT_EQ(got.rv, c.want.rv);
}

INSTANTIATE_TEST_SUITE_P(
    Stars, SampleRoundingTest,
    ::testing::Values(
        RoundingCase{"HR 2: pmra in double, or pi/180 as a double",
                     2,
                     {0x1.69f7d12d62684p-6, -0x1.1f9e4384a2d75p-7, 0x1.db468d6606f14p-23,
                      -0x1.174871175caf2p-22, 0x1.c0ebedfa43fe5p-8, 0.0}},
        RoundingCase{"HR 13: pmde with pi/180 as a double",
                     13,
                     {0x1.200caf6e9e275p-5, -0x1.2b9efaa0990a3p-1, -0x1.c54ec998c5f66p-23,
                      0x1.0eb1938c43e25p-26, 0x1.57bc7f77af641p-7, 0.0}},
        RoundingCase{"HR 2491: Sirius, every field given",
                     2491,
                     {0x1.c48fb5b4d89d7p+0, -0x1.2ab3a1642724bp-2, -0x1.634c668cc4f73p-19,
                      -0x1.8df06f467a123p-18, 0x1.844fa05143bf7p-2, -0x1.e666666666666p+2}},
        RoundingCase{"HR 3916: de read straight into a double",
                     3916,
                     {0x1.4b2d4e26a848ep+1, -0x1.e87d407a37ca0p-2, -0x1.6db9060a8722fp-20,
                      0x1.f2c0c8d12898ap-22, 0x1.2f1a9fbe76c8bp-6, 0.0}},
        RoundingCase{"HR 4181: ra read straight into a double",
                     4181,
                     {0x1.672812021d1f3p+1, 0x1.34a2b7f98005ep+0, 0x1.252e9b145f943p-30,
                      -0x1.0c31e80b5d405p-24, 0x1.c6d1e108c3f3ep-8, 0.0}}),
    RowName());

}  // namespace
}  // namespace vazivirire1
