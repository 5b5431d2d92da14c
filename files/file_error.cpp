#include "files/file_error.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "files/c_locale.h"

namespace vazivirire1 {

namespace {
constexpr std::size_t MaxFileNameBytes = 255;
}  // namespace

std::string FileErrorMessage(int errnum) {
  switch (errnum) {
    case ENOENT:
      return "File not found";
    case EACCES:
    case EPERM:
      return "Access denied";
    case ENAMETOOLONG:
      return "File name too long";
    default:
      return strerror_l(errnum, CLocale());
  }
}

void ThrowFileError(int errnum) { throw std::runtime_error(FileErrorMessage(errnum)); }

void CheckFileName(const std::string& name) {
  if (name.empty()) ThrowFileError(ENOENT);
  if (name.size() > MaxFileNameBytes) ThrowFileError(ENAMETOOLONG);
}

}  // namespace vazivirire1
