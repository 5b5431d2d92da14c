#pragma once
// A text file written by one process at a time: created or emptied for
// writing only once this process holds the advisory lock (flock) on it, which
// the system drops when the descriptor closes or the process ends.

#include <optional>
#include <string>

#include "files/text_file_writer.h"

namespace vazivirire1 {

// Opens name (CheckFileName first; created when missing), takes the lock and
// empties it if it is a regular file. Every link in the name is followed by
// LinkFreePath's rule, so another user's link in a sticky world-writable
// folder is refused. Empty, with the file as it was, when another process
// holds the lock. Where the file system has no such locks (EOPNOTSUPP), the
// file is written without one. Other failures, of the lock too, throw the
// file layer's message tied to name.
std::optional<TextFileWriter> CreateLockedTextFile(const std::string& name);

}  // namespace vazivirire1
