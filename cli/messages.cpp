/*
 * Writes messages to stderr with the program's name in front, turning control bytes into visible
 * text first so that quoted file contents cannot drive the terminal.
 */
#include "cli/messages.h"

#include <cstdio>

#include "cli/exit_status.h"

namespace vazivirire1::cli {

std::string EscapeControls(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 128 up would be negative and count as below 32, so UTF-8
    // letters would be escaped too.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && byte != '\t') || byte == 127) {
      escaped += "\\x";
      // High digit first: byte 27 becomes \x1b.
      escaped += Hex[byte >> 4];
      escaped += Hex[byte & 15];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void PrintMessage(std::string_view message) {
  // The final line break is added after escaping and stays real; one inside the message becomes
  // \x0a.
  const std::string line = std::string(ProgramName) + ": " + EscapeControls(message) + "\n";
  std::fputs(line.c_str(), stderr);  // no NUL: it is escaped
}

}  // namespace vazivirire1::cli
