#include "conversion/line_file_format.h"

#include <locale.h>

#include <cerrno>
#include <cstdio>

#include "catalogue/c_locale.h"
#include "catalogue/file_error.h"

namespace vazivirire1 {

namespace {

constexpr const char* LineFormat = "%8.5f %8.4f %8.5f %8.4f\n";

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

}  // namespace

void FormatLineFileLine(std::string& out, double ra1, double de1, double ra2, double de2) {
  const CLocaleScope scope;
  // 35 bytes and LF for any angle in range; a wider value is never cut.
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, LineFormat, ra1, de1, ra2, de2);
  if (length < 0) ThrowFileError(errno);  // only past INT_MAX bytes
  const std::size_t size = static_cast<std::size_t>(length);
  if (size < sizeof buffer) {
    out.assign(buffer, size);
    return;
  }
  out.resize(size);
  std::snprintf(out.data(), size + 1, LineFormat, ra1, de1, ra2, de2);
}

}  // namespace vazivirire1
