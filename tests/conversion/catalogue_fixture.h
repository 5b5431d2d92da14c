#pragma once
// Small catalogue files for the conversion tests: each star's fields
// right-aligned in their columns.

#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

// One star as the catalogue file gives it: degrees, milliarcseconds (per
// year), km/s. Empty motion fields read as 0.
struct CatalogueStar {
  int hr;
  std::string raDeg;
  std::string deDeg;
  std::string pmraMas = "";
  std::string pmdeMas = "";
  std::string parallaxMas = "";
  std::string rv = "";
};

// Writes text right-aligned into columns first..last (from 1) of line,
// padding the line with blanks as far as last.
inline void PutColumns(std::string& line, std::size_t first, std::size_t last,
                       const std::string& text) {
  if (text.size() > last - first + 1) throw std::logic_error("field too wide: " + text);
  if (line.size() < last) line.resize(last, ' ');
  line.replace(last - text.size(), text.size(), text);
}

inline std::string CatalogueLine(const CatalogueStar& star) {
  std::string line;
  PutColumns(line, 27, 30, std::to_string(star.hr));
  PutColumns(line, 49, 60, star.raDeg);
  PutColumns(line, 62, 73, star.deDeg);
  PutColumns(line, 75, 80, star.parallaxMas);
  PutColumns(line, 82, 89, star.pmraMas);
  PutColumns(line, 91, 98, star.pmdeMas);
  PutColumns(line, 127, 133, star.rv);
  return line;
}

// The catalogue file in the working directory: a header, then the stars.
inline void WriteCatalogue(const std::vector<CatalogueStar>& stars) {
  std::string bytes = "HIP    C HD     Vmag      HR  Name             RAdeg_ep1991.5\n";
  for (const CatalogueStar& star : stars) bytes += CatalogueLine(star) + "\n";
  WriteFile(CatalogueFileName, bytes);
}

}  // namespace vazivirire1::testing
