#pragma once
// Builds catalogue lines for tests: each field's text right-aligned in its
// columns, blanks between, and the line ending after the last field given.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vazivirire1::testing {

struct StarFields {
  std::string hr;
  std::string ra;
  std::string de;
  std::string parallax;
  std::string pmra;
  std::string pmde;
  std::string rv;
};

// Writes text right-aligned into columns first..last of line (from 1),
// padding the line with blanks as far as last.
inline void PutField(std::string& line, int first, int last, const std::string& text) {
  const int columns = last - first + 1;
  const auto width = static_cast<std::size_t>(columns);
  if (text.size() > width) throw std::logic_error("field text too wide: " + text);
  if (line.size() < static_cast<std::size_t>(last))
    line.resize(static_cast<std::size_t>(last), ' ');
  line.replace(static_cast<std::size_t>(last) - text.size(), text.size(), text);
}

// A star line; empty fields are left blank, and the line stops after the
// last nonempty one.
inline std::string StarLine(const StarFields& f) {
  std::string line;
  const struct {
    int first;
    int last;
    const std::string& text;
  } fields[] = {{27, 30, f.hr},   {49, 60, f.ra},   {62, 73, f.de},  {75, 80, f.parallax},
                {82, 89, f.pmra}, {91, 98, f.pmde}, {127, 133, f.rv}};
  for (const auto& field : fields) {
    if (!field.text.empty()) PutField(line, field.first, field.last, field.text);
  }
  return line;
}

}  // namespace vazivirire1::testing
