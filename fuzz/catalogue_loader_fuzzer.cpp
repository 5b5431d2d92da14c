// The fuzzed bytes are the catalogue file. The load must end normally or with
// one of its messages, and leave the table exactly as a line-by-line model of
// the catalogue format says: the stars of the lines read, nothing else.

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/constants.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"
#include "fuzz_support.h"

namespace vazivirire1::fuzzing {
namespace {

std::string_view Field(const std::string& line, int first, int last) {
  return TrimControls(ColumnText(line, first, last));
}

// A real field by the catalogue's rule; false when it does not convert.
// Overflow throws, as in the loader.
bool Real(const std::string& line, int first, int last, double& value) {
  const std::optional<long double> wide = ReadDecimal(Field(line, first, last));
  if (!wide) return false;
  value = RoundToDouble(*wide);
  return true;
}

double Motion(const std::string& line, int first, int last) {
  double mas = 0.0;
  if (!Real(line, first, last, mas)) return 0.0;
  return RoundToDouble(((static_cast<long double>(mas) * RadiansPerDegree) / 1000.0L) / 3600.0L);
}

struct Expected {
  std::map<int, StarEntry> stars;  // slot -> values, for the lines read
  std::string message;             // empty when the load completes
};

// The star of one line into expected, or the line's failure message.
void ModelLine(const std::string& line, Expected& expected) {
  const std::int32_t hr = ReadInteger(Field(line, 27, 30)).value_or(0);
  if (hr <= 0 || !StarTable::HasSlot(hr)) {
    expected.message = "hrn " + line;
    return;
  }
  double ra = 0.0;
  double de = 0.0;
  try {
    if (!Real(line, 49, 60, ra) || ra == MissingValue) {
      expected.message = "ar " + line;
      return;
    }
    if (!Real(line, 62, 73, de) || de == MissingValue) {
      expected.message = "de " + line;
      return;
    }
    StarEntry star;
    star.ra = RoundToDouble(static_cast<long double>(ra) * RadiansPerDegree);
    star.de = RoundToDouble(static_cast<long double>(de) * RadiansPerDegree);
    star.pmra = Motion(line, 82, 89);
    star.pmde = Motion(line, 91, 98);
    double parallax = 0.0;
    if (Real(line, 75, 80, parallax)) parallax /= 1000.0;
    star.parallax = parallax;
    double rv = 0.0;
    if (!Real(line, 127, 133, rv)) rv = 0.0;
    star.rv = rv;
    expected.stars[hr] = star;
  } catch (const std::runtime_error& e) {
    expected.message = e.what();
  }
}

Expected Model(const std::string& bytes) {
  Expected expected;
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 1; i < lines.size() && expected.message.empty(); ++i) {
    ModelLine(lines[i], expected);
  }
  return expected;
}

// Tables that every input starts from: stale values the load must clear, and
// the empty table the model's stars are put into.
struct Tables {
  StarTable stale;
  StarTable empty;
  Tables() {
    empty.Clear();
    for (int hr = FirstHR; hr <= LastHR; ++hr) stale[hr] = StarEntry{1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  }
};

// The first slot in which two tables differ, or 0. Whole-table comparisons
// keep the harness out of the coverage counters.
int FirstDifference(const StarTable& a, const StarTable& b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return 0;
  for (int hr = FirstHR; hr <= LastHR; ++hr) {
    if (std::memcmp(&a[hr], &b[hr], sizeof(StarEntry)) != 0) return hr;
  }
  return -1;
}

}  // namespace
}  // namespace vazivirire1::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vazivirire1;
  using namespace vazivirire1::fuzzing;
  const InWorkFolder here;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteBytes(CatalogueFileName, bytes);

  static const Tables start;
  static StarTable table;
  static StarTable model;
  table = start.stale;

  std::string message;
  const bool completed = RunsOrFails([&] { LoadStarCatalogue(table); }, message);
  Expected expected = Model(bytes);
  expected.message = AsWhat(expected.message);
  Require(completed == expected.message.empty(),
          completed ? "the load completed; expected \"" + expected.message + "\""
                    : "the load failed with \"" + message + "\"; expected it to complete");
  Require(message == expected.message,
          "message \"" + message + "\", expected \"" + expected.message + "\"");

  model = start.empty;
  for (const auto& [hr, star] : expected.stars) model[hr] = star;
  const int differs = FirstDifference(table, model);
  Require(differs == 0, "slot " + std::to_string(differs) + " differs from the model");
  return 0;
}
