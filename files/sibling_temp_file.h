#pragma once
// A new, hidden, uniquely named file beside another, for writing a file that
// replaces it at once when complete.

#include <string>

namespace vazivirire1 {

// Creates ".<last part of target>.XXXXXX.tmp" (X random; the last part cut
// so that the name fits in 255 bytes) in the folder of target, exclusively,
// for reading and writing (a video reads back what it wrote), close-on-exec,
// with mode 0666 less the umask. Returns the descriptor and sets tempName.
// Returns -1 with errno set when it cannot.
int CreateSiblingTempFile(const std::string& target, std::string& tempName);

}  // namespace vazivirire1
