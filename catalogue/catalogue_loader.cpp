#include "catalogue/catalogue_loader.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "astrometry/constants.h"
#include "catalogue/column_text.h"
#include "catalogue/fast_decimal.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

namespace {

// Columns of the catalogue fields, from 1, both inclusive.
struct Columns {
  std::int32_t first;
  std::int32_t last;
};
constexpr Columns HrColumns{27, 30};
constexpr Columns RaColumns{49, 60};        // degrees
constexpr Columns DeColumns{62, 73};        // degrees
constexpr Columns PmraColumns{82, 89};      // milliarcseconds per year, times cos(de)
constexpr Columns PmdeColumns{91, 98};      // milliarcseconds per year
constexpr Columns ParallaxColumns{75, 80};  // milliarcseconds
constexpr Columns RvColumns{127, 133};      // kilometres per second

inline std::string_view FieldText(std::string_view line, Columns columns) {
  return TrimControls(ColumnText(line, columns.first, columns.last));
}

// The HR number of the line, 0 when the field does not convert.
std::int32_t HrField(std::string_view line) {
  std::int32_t hr = 0;
  if (!TryParseInteger(FieldText(line, HrColumns), hr)) return 0;
  return hr;
}

// A real field, read in the 80-bit format and rounded to double at once;
// fallback when the text does not convert. The field is cut from the line
// by pointer and its 80-bit value never leaves the registers.
double RealField(std::string_view line, Columns columns, double fallback) {
  const long double value = DecimalValue(FieldText(line, columns));
  return std::isnan(value) ? fallback : RoundToDouble(value);
}

double DegreesToRadians(double degrees) {
  return RoundToDouble(static_cast<long double>(degrees) * RadiansPerDegree);
}

double MilliarcsecondsToRadians(double mas) {
  return RoundToDouble(((static_cast<long double>(mas) * RadiansPerDegree) / 1000.0L) / 3600.0L);
}

[[noreturn]] void FailLine(const char* prefix, const std::string& line) {
  throw QuotingFailure(prefix + line);
}

}  // namespace

void LoadStarCatalogue(StarTable& table, const std::string& fileName) {
  // Emptied before the file is opened, so a missing file leaves no star.
  table.Clear();
  TextFileReader file(fileName);
  std::string line;
  file.ReadLine(line);  // the header
  while (!file.AtEnd()) {
    file.ReadLine(line);

    // Zero, a negative number and text that does not convert fail alike;
    // nothing outside the table's slots is written.
    const std::int32_t hr = HrField(line);
    if (hr <= 0 || !StarTable::HasSlot(hr)) FailLine("hrn ", line);

    const double ra = RealField(line, RaColumns, MissingValue);
    if (ra == MissingValue) FailLine("ar ", line);
    const double de = RealField(line, DeColumns, MissingValue);
    if (de == MissingValue) FailLine("de ", line);

    const double pmra = RealField(line, PmraColumns, 0.0);
    const double pmde = RealField(line, PmdeColumns, 0.0);
    const double parallax = RealField(line, ParallaxColumns, 0.0);
    const double rv = RealField(line, RvColumns, 0.0);

    // Only a line that read whole writes its slot; the last line wins.
    StarEntry& star = table[hr];
    star.ra = DegreesToRadians(ra);
    star.de = DegreesToRadians(de);
    star.pmra = MilliarcsecondsToRadians(pmra);
    star.pmde = MilliarcsecondsToRadians(pmde);
    star.parallax = parallax / 1000.0;
    star.rv = rv;
  }
  file.Close();
}

}  // namespace vazivirire1
