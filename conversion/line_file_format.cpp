#include "conversion/line_file_format.h"

#include <charconv>
#include <cstring>

#include "conversion/fixed_decimal.h"

namespace vazivirire1 {

namespace {

constexpr int FieldWidth = 8;
constexpr int HoursDecimals = 5;
constexpr int DegreesDecimals = 4;

// The longest field: sign, the 309 integer digits of the largest double,
// point and five decimals; "-nan" and "-inf" are shorter.
constexpr std::size_t MostFieldBytes = 1 + 309 + 1 + HoursDecimals;

// A field that does not take eight bytes, as printf's "%8.<decimals>f" in
// the "C" locale writes it: fixed-point, the exact value rounded to the
// decimals, right-aligned in at least eight bytes.
void AppendWideField(std::string& out, double value, int decimals) {
  char text[MostFieldBytes];
  const char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  const auto length = static_cast<std::size_t>(end - text);
  if (length < FieldWidth) out.append(FieldWidth - length, ' ');
  out.append(text, length);
}

}  // namespace

void FormatLineFileLine(std::string& out, double ra1, double de1, double ra2, double de2) {
  // Angles of the ranges a run gives take eight bytes each: four fields in
  // their places at once, three blanks and the LF.
  char fixed[4 * (FieldWidth + 1)];
  const bool fit = WriteEightByteField(fixed, ra1, HoursDecimals) &
                   WriteEightByteField(fixed + 9, de1, DegreesDecimals) &
                   WriteEightByteField(fixed + 18, ra2, HoursDecimals) &
                   WriteEightByteField(fixed + 27, de2, DegreesDecimals);
  if (fit) {
    fixed[8] = fixed[17] = fixed[26] = ' ';
    fixed[35] = '\n';
    out.assign(fixed, sizeof fixed);
    return;
  }
  out.clear();
  const double values[4] = {ra1, de1, ra2, de2};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out += ' ';
    AppendWideField(out, values[i], i % 2 == 0 ? HoursDecimals : DegreesDecimals);
  }
  out += '\n';
}

bool FormatLineFileEnd(char* out, double ra, double de) {
  const bool fit = WriteEightByteField(out, ra, HoursDecimals) &
                   WriteEightByteField(out + 9, de, DegreesDecimals);
  out[8] = ' ';
  return fit;
}

}  // namespace vazivirire1
