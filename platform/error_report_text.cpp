/*
 * Composes the report's wording: "Disk full" becomes "Disk full.", while an empty message leaves
 * the text starting with the blank line.
 */
#include "platform/error_report.h"

namespace vazivirire1 {

std::string ErrorReportText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && text.back() != '.') text += '.';
  const char* paragraph = "\n\n";
  const char* line = "\n";
  return text + paragraph + "Press OK to ignore and risk data corruption." + line +
         "Press Cancel to kill the program.";
}

}  // namespace vazivirire1
