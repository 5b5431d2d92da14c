#pragma once
// Catalogue files for tests, fuzz targets and benchmarks: each field's text
// right-aligned in its columns, blanks between.

#include <string>
#include <vector>

namespace vazivirire1::testing {

// One star as the file gives it, in the star table's order: degrees,
// milliarcseconds per year, milliarcseconds, kilometres per second.
// Fields left out are empty.
struct StarFields {
  std::string hr{};
  std::string ra{};
  std::string de{};
  std::string pmra{};
  std::string pmde{};
  std::string parallax{};
  std::string rv{};
  std::string hip{};   // Hipparcos number, columns 1-6
  std::string vmag{};  // visual magnitude, columns 17-21
};

// A star line: empty fields are left blank, and the line stops after the
// last nonempty one. A text wider than its columns throws std::logic_error.
std::string StarLine(const StarFields& star);

// A header line as the file's first line (which is thrown away).
inline constexpr const char* CatalogueHeader =
    "HIP    C HD     Vmag      HR  Name             RAdeg_ep1991.5";

// Writes the catalogue file in the working directory: the header, then one
// line per star, each ended by LF.
void WriteCatalogue(const std::vector<StarFields>& stars);

}  // namespace vazivirire1::testing
