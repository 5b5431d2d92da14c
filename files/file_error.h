#pragma once
// Messages of the file layer.

#include <string>

namespace vazivirire1 {

// The file layer's text for an errno value: "File not found" (ENOENT),
// "Access denied" (EACCES, EPERM), "File name too long" (ENAMETOOLONG),
// otherwise the system's own text as the "C" locale gives it.
std::string FileErrorMessage(int errnum);

// Throws std::runtime_error(FileErrorMessage(errnum)).
[[noreturn]] void ThrowFileError(int errnum);

// The same failure tied to file (a FileFailure); untied when file is empty.
[[noreturn]] void ThrowFileError(int errnum, const std::string& file);

// Refuses a name before it is opened: empty as ENOENT, over 255 bytes as
// ENAMETOOLONG.
void CheckFileName(const std::string& name);

}  // namespace vazivirire1
