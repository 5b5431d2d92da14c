#include "conversion/line_file_format.h"

#include <locale.h>

#include <cerrno>
#include <cstdio>

#include "conversion/fixed_decimal.h"
#include "files/c_locale.h"
#include "files/file_error.h"

namespace vazivirire1 {

namespace {

constexpr const char* LineFormat = "%8.5f %8.4f %8.5f %8.4f\n";
constexpr int FieldWidth = 8;
constexpr int HoursDecimals = 5;
constexpr int DegreesDecimals = 4;

// Makes the "C" locale the thread's locale for its lifetime, so that printf
// writes "." even after the window has set LC_NUMERIC from the environment.
class CLocaleScope {
 public:
  CLocaleScope() : old_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(old_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t old_;
};

// The line by printf, for values the fixed-point writer leaves to it.
void FormatByPrintf(std::string& out, double ra1, double de1, double ra2, double de2) {
  const CLocaleScope scope;
  const int length = std::snprintf(nullptr, 0, LineFormat, ra1, de1, ra2, de2);
  if (length < 0) ThrowFileError(errno);  // only past INT_MAX bytes
  out.resize(static_cast<std::size_t>(length));
  std::snprintf(out.data(), out.size() + 1, LineFormat, ra1, de1, ra2, de2);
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

  // Any other angle in range takes the fixed-point writer field by field.
  char line[4 * MaxFixedDecimalBytes + 4];
  char* end = line;
  const double values[4] = {ra1, de1, ra2, de2};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) *end++ = ' ';
    end =
        WriteFixedDecimal(end, values[i], i % 2 == 0 ? HoursDecimals : DegreesDecimals, FieldWidth);
    if (end == nullptr) {
      FormatByPrintf(out, ra1, de1, ra2, de2);
      return;
    }
  }
  *end++ = '\n';
  out.assign(line, static_cast<std::size_t>(end - line));
}

bool FormatLineFileEnd(char* out, double ra, double de) {
  const bool fit = WriteEightByteField(out, ra, HoursDecimals) &
                   WriteEightByteField(out + 9, de, DegreesDecimals);
  out[8] = ' ';
  return fit;
}

}  // namespace vazivirire1
