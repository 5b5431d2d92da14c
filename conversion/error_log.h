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

// "HR<starText> not in Hipparcos, ignoring this point.": what the error log
// and the chart's report say of a star the catalogue lacks; starText is the
// trimmed field text, sign and leading zeros kept.
std::string MissingStarMessage(std::string_view starText);

// For a figure file by HIP number: "HIP <starText> not in the catalogue,
// ignoring this segment."; starText is the number as the file gives it.
std::string MissingHipStarMessage(std::string_view starText);

}  // namespace vazivirire1
