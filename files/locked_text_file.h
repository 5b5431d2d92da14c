#pragma once
// A text file written by one process at a time: created or emptied for
// writing only once this process holds the advisory lock (flock) on it, which
// the system drops when the descriptor closes or the process ends.

#include <optional>
#include <string>

#include "files/text_file_writer.h"

namespace vazivirire1 {

// Opens name (CheckFileName first; created when missing), takes the lock and
// empties it if it is a regular file. Empty, with the file as it was, when
// another process holds the lock. Where the file system has no such locks,
// the file is written without one. Other failures throw the file layer's
// message.
std::optional<TextFileWriter> CreateLockedTextFile(const std::string& name);

}  // namespace vazivirire1
