/*
 * Reads a fixed-column star catalogue line by line into a StarTable, through a decimal reader the
 * caller passes in. Field cuts and trims the columns, Real turns them into doubles or a fallback,
 * and the loop scales the angles to radians. An unusable star number or position throws, leaving
 * the lines before it in the table.
 */
#include "catalogue_replica.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "files/text_file_reader.h"

namespace vazivirire1::bench {

namespace {

constexpr long double PiOver180L = 0.01745329251994329576923690768488612713L;

std::string_view Field(std::string_view line, std::int32_t first, std::int32_t last) {
  return TrimControls(ColumnText(line, first, last));
}

double Real(DecimalReader reader, std::string_view text, double fallback) {
  long double value = 0.0L;
  if (!reader(text, value)) return fallback;
  return RoundToDouble(value);
}

}  // namespace

void LoadCatalogueWith(DecimalReader reader, StarTable& table) {
  table.Clear();
  TextFileReader file(CatalogueFileName);
  std::string line;
  // Read and then overwritten unparsed, so stars start at the second line.
  file.ReadLine(line);
  while (!file.AtEnd()) {
    file.ReadLine(line);
    std::int32_t hr = 0;
    if (!TryParseInteger(Field(line, 27, 30), hr) || !StarTable::HasSlot(hr)) {
      throw std::runtime_error("hrn " + line);
    }
    const double ra = Real(reader, Field(line, 49, 60), MissingValue);
    if (ra == MissingValue) throw std::runtime_error("ar " + line);
    const double de = Real(reader, Field(line, 62, 73), MissingValue);
    if (de == MissingValue) throw std::runtime_error("de " + line);
    // From here on an unreadable field counts as 0 and doesn't stop the load.
    const double pmra = Real(reader, Field(line, 82, 89), 0.0);
    const double pmde = Real(reader, Field(line, 91, 98), 0.0);
    const double parallax = Real(reader, Field(line, 75, 80), 0.0);
    const double rv = Real(reader, Field(line, 127, 133), 0.0);
    StarEntry& star = table[hr];
    star.ra = RoundToDouble(static_cast<long double>(ra) * PiOver180L);
    star.de = RoundToDouble(static_cast<long double>(de) * PiOver180L);
    // Thousandths of an arcsecond to radians: 3600000 / 1000 / 3600 is one degree, stored as about
    // 0.01745.
    star.pmra = RoundToDouble(((static_cast<long double>(pmra) * PiOver180L) / 1000.0L) / 3600.0L);
    star.pmde = RoundToDouble(((static_cast<long double>(pmde) * PiOver180L) / 1000.0L) / 3600.0L);
    star.parallax = parallax / 1000.0;
    star.rv = rv;
  }
  file.Close();
}

}  // namespace vazivirire1::bench
