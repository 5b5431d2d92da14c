#pragma once
// The error log of a run: one line for each star the catalogue lacks.

#include <string>
#include <string_view>

#include "files/text_file_writer.h"

namespace vazivirire1 {

// Creates or empties the error log for a run. Two runs in one folder would
// write the same log, so a run holds it until it closes it; a second run is
// refused with "<name> is in use by another conversion" and changes nothing.
TextFileWriter CreateErrorLog(const std::string& name);

// Writes "HR<starText> not in Hipparcos, ignoring this point." and LF;
// starText is the trimmed field text, sign and leading zeros kept.
void LogMissingStar(TextFileWriter& log, std::string_view starText);

}  // namespace vazivirire1
