#include "conversion/error_log.h"

namespace vazivirire1 {

void LogMissingStar(TextFileWriter& log, std::string_view starText) {
  log.Write("HR");
  log.Write(starText);
  log.Write(" not in Hipparcos, ignoring this point.\n");
}

}  // namespace vazivirire1
