/*
 * Lays star texts out in fixed columns and writes the lines under a header as a catalogue file,
 * replacing one that is already there.
 */
#include "support/catalogue_line.h"

#include <cstddef>
#include <stdexcept>

#include "catalogue/catalogue_loader.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

namespace {

// Writes text right-aligned into columns first..last of line (from 1),
// padding the line with blanks as far as last.
void PutField(std::string& line, std::size_t first, std::size_t last, const std::string& text) {
  // This check also keeps last - text.size() below from wrapping round.
  if (text.size() > last - first + 1) throw std::logic_error("field text too wide: " + text);
  if (line.size() < last) line.resize(last, ' ');
  // Columns count from 1 and indices from 0, so "0.45" in columns 17-21 starts at index 21 - 4 =
  // 17, which is column 18.
  line.replace(last - text.size(), text.size(), text);
}

}  // namespace

std::string StarLine(const StarFields& star) {
  std::string line;
  const struct {
    std::size_t first;
    std::size_t last;
    const std::string& text;
  } fields[] = {{1, 6, star.hip},    {17, 21, star.vmag}, {27, 30, star.hr},
                {49, 60, star.ra},   {62, 73, star.de},   {75, 80, star.parallax},
                {82, 89, star.pmra}, {91, 98, star.pmde}, {127, 133, star.rv}};
  for (const auto& field : fields) {
    // Skipping an empty text also skips its padding: a star with nothing after ra gives a line of
    // 60 characters.
    if (!field.text.empty()) PutField(line, field.first, field.last, field.text);
  }
  return line;
}

void WriteCatalogue(const std::vector<StarFields>& stars) {
  std::string bytes = std::string(CatalogueHeader) + "\n";
  for (const StarFields& star : stars) bytes += StarLine(star) + "\n";
  WriteFile(CatalogueFileName, bytes);
}

}  // namespace vazivirire1::testing
