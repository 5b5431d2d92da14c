/*
 * Reads a fixed-column star catalogue into a vector indexed by HR number, leaving NaN where a line
 * gives no usable magnitude.
 */
#include "chart/magnitudes.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"
#include "files/text_file_reader.h"

namespace vazivirire1::chart {

std::vector<double> ReadMagnitudes(const std::string& catalogueName) {
  // One element more than LastHR, so that an HR number is its own index without an offset.
  std::vector<double> magnitudes(LastHR + 1, std::numeric_limits<double>::quiet_NaN());
  TextFileReader file(catalogueName);
  std::string line;
  file.ReadLine(line);  // the header
  while (!file.AtEnd()) {
    file.ReadLine(line);
    std::int32_t hr = 0;
    if (!TryParseInteger(TrimControls(ColumnText(line, 27, 30)), hr) || !StarTable::HasSlot(hr)) {
      continue;
    }
    long double vmag = 0;
    try {
      if (TryParseDecimal(TrimControls(ColumnText(line, VmagFirstColumn, VmagLastColumn)), vmag) &&
          std::isfinite(static_cast<double>(vmag))) {
        // A later line with the same HR number overwrites the value; one whose field does not read
        // leaves it.
        magnitudes[static_cast<std::size_t>(hr)] = static_cast<double>(vmag);
      }
    } catch (const std::runtime_error&) {  // beyond any magnitude: none
    }
  }
  file.Close();
  return magnitudes;
}

}  // namespace vazivirire1::chart
