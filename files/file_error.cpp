/*
 * Turns errno values into message texts, throws them with or without a file name, and checks a
 * name before it is used.
 */
#include "files/file_error.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "files/c_locale.h"
#include "files/file_failure.h"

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

void ThrowFileError(int errnum, const std::string& file) {
  // The overload called here never returns, so the throw below always has a name to carry.
  if (file.empty()) ThrowFileError(errnum);
  throw FileFailure(FileErrorMessage(errnum), file, 0);
}

void CheckFileName(const std::string& name) {
  if (name.empty()) ThrowFileError(ENOENT);
  // The size counts the whole name, folders included: 255 bytes pass, 256 do not.
  if (name.size() > MaxFileNameBytes) ThrowFileError(ENAMETOOLONG, name);
}

}  // namespace vazivirire1
