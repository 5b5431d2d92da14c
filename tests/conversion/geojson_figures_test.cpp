// The GeoJSON of the figures: each point the line file's own numbers,
// the longitude brought into (-180, 180], figures grouped by id in the order
// each first comes, and ids as valid JSON strings.

#include "conversion/geojson_figures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/row_name.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::ReadFile;
using testing::RowName;
using testing::TempDir;

// The writer is closed before the file is read back, so the text compared is complete. As locals
// go in reverse order, it is also destroyed before the directory.
std::string Written(const GeoJsonFigures& figures) {
  TempDir dir;
  TextFileWriter out = TextFileWriter::Create("out.json");
  figures.Write(out);
  out.Close();
  return ReadFile("out.json");
}

// The coordinates of a one-segment figure as written.
std::string Coordinates(double ra1, double de1, double ra2, double de2) {
  // The result runs from just after the key, whose quoted name and colon take 14 characters,
  // through the first "]]]". Those brackets close the point, the segment and the list, so the
  // search finds the right end only while the figure has a single segment.
  GeoJsonFigures figures;
  figures.AddSegment(figures.Figure("X"), {ra1, de1}, {ra2, de2});
  const std::string json = Written(figures);
  const std::size_t begin = json.find("\"coordinates\":") + 14;
  return json.substr(begin, json.find("]]]", begin) + 3 - begin);
}

// PrintTo makes gtest show the row's name in place of the object's bytes.
struct PointRow {
  std::string name;
  double hours;
  double degrees;
  std::string point;  // the first point of the segment as written
  friend void PrintTo(const PointRow& row, std::ostream* out) { *out << row.name; }
};

class GeoJsonPointTest : public ::testing::TestWithParam<PointRow> {};

// The second point stays fixed at 1 h, 2 degrees, which is 15.00000,2.0000, so only the first
// point varies between rows.
TEST_P(GeoJsonPointTest, IsTheLineFilesFieldsInDegrees) {
  const PointRow& row = GetParam();
  const std::string coordinates = Coordinates(row.hours, row.degrees, 1.0, 2.0);
  EXPECT_EQ(coordinates, "[[" + row.point + ",[15.00000,2.0000]]]");
}

// Hours are rounded to five decimals before the factor of 15: 1.2345678 becomes 1.23457 and gives
// 18.51855, where the unrounded value would give 18.51852. The wrap comes after the rounding as
// well, so 23.999996 becomes 24.00000, then 360, then 0. Past 180 degrees 360 is taken off:
// 12.00001 h is 180.00015 and turns into -179.99985, while exactly 12 h stays at plus 180. A
// declination that rounds to zero loses its minus sign, unlike in the line file.
INSTANTIATE_TEST_SUITE_P(Rows, GeoJsonPointTest,
                         ::testing::ValuesIn(std::vector<PointRow>{
                             {"zero", 0.0, 0.0, "[0.00000,0.0000]"},
                             {"east of zero", 5.5, -12.25, "[82.50000,-12.2500]"},
                             {"twelve hours is plus 180", 12.0, 45.0, "[180.00000,45.0000]"},
                             {"just past twelve hours", 12.00001, 0.0, "[-179.99985,0.0000]"},
                             {"eighteen hours", 18.0, -90.0, "[-90.00000,-90.0000]"},
                             {"last step before 24 hours", 23.99999, 90.0, "[-0.00015,90.0000]"},
                             {"rounded up to 24 hours is zero", 23.999996, 1.0, "[0.00000,1.0000]"},
                             {"rounded as the line file rounds", 1.2345678, 0.00006,
                              "[18.51855,0.0001]"},
                             {"small negative declination", 3.0, -0.00004, "[45.00000,0.0000]"},
                         }),
                         RowName{});

// The third segment joins the first feature because Figure gives the same group for an id already
// seen. Features are separated by a comma and a line break, with no comma after the last.
TEST(GeoJsonFigures, GroupsSegmentsByIdInTheOrderEachFirstComes) {
  GeoJsonFigures figures;
  figures.AddSegment(figures.Figure("Ori"), {1, 1}, {2, 2});
  figures.AddSegment(figures.Figure("UMa"), {3, 3}, {4, 4});
  figures.AddSegment(figures.Figure("Ori"), {5, 5}, {6, 6});
  EXPECT_EQ(Written(figures),
            "{\"type\":\"FeatureCollection\",\"features\":[\n"
            "{\"type\":\"Feature\",\"id\":\"Ori\",\"properties\":{},\"geometry\":{\"type\":"
            "\"MultiLineString\",\"coordinates\":[[[15.00000,1.0000],[30.00000,2.0000]],"
            "[[75.00000,5.0000],[90.00000,6.0000]]]}},\n"
            "{\"type\":\"Feature\",\"id\":\"UMa\",\"properties\":{},\"geometry\":{\"type\":"
            "\"MultiLineString\",\"coordinates\":[[[45.00000,3.0000],[60.00000,4.0000]]]}}\n"
            "]}\n");
}

// The collection is still complete JSON, with an empty features array.
TEST(GeoJsonFigures, NoSegmentsIsAnEmptyCollection) {
  EXPECT_EQ(Written(GeoJsonFigures()), "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

// id holds raw bytes that need not be valid UTF-8; json is the whole string as written, quotes
// included.
struct IdRow {
  std::string name;
  std::string id;
  std::string json;
  friend void PrintTo(const IdRow& row, std::ostream* out) { *out << row.name; }
};

class JsonStringTest : public ::testing::TestWithParam<IdRow> {};

TEST_P(JsonStringTest, IsAValidJsonString) {
  EXPECT_EQ(JsonString(GetParam().id), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JsonStringTest,
    ::testing::ValuesIn(std::vector<IdRow>{
        {"plain", "Ori", "\"Ori\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"control bytes", std::string("a\tb\x01", 4) + std::string(1, '\0'),
         "\"a\\u0009b\\u0001\\u0000\""},
        {"utf-8 kept", "K\xE1\xB9\x9Bt", "\"K\xE1\xB9\x9Bt\""},
        {"four-byte utf-8 kept", "\xF0\x9F\x8C\x9F", "\"\xF0\x9F\x8C\x9F\""},
        {"lone continuation byte", "a\x80", "\"a\\ufffd\""},
        {"latin-1 byte", "caf\xE9", "\"caf\\ufffd\""},
        {"cut sequence, one maximal subpart", "\xE1\xB9", "\"\\ufffd\""},
        {"cut at the end of a name", "Or\xE2\x82", "\"Or\\ufffd\""},
        {"cut, then a new start", "\xE2\x82\xE2\x82\xAC", "\"\\ufffd\xE2\x82\xAC\""},
        {"overlong form", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
        {"surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"delete kept", "\x7F", "\"\x7F\""},
    }),
    RowName{});

}  // namespace
}  // namespace vazivirire1
