#pragma once
// The error log of a run: one line for each star the catalogue lacks.

#include <string_view>

#include "files/text_file_writer.h"

namespace vazivirire1 {

// Writes "HR<starText> not in Hipparcos, ignoring this point." and LF;
// starText is the trimmed field text, sign and leading zeros kept.
void LogMissingStar(TextFileWriter& log, std::string_view starText);

}  // namespace vazivirire1
