#pragma once
// Messages on stderr: "constellation-lines: MESSAGE". A message may quote
// bytes of the user's files, so every control byte (below 32 but tab, and
// 127) is written as \xNN and never reaches the terminal as it is.

#include <string>
#include <string_view>

namespace vazivirire1::cli {

// text with each control byte as \xNN (two lower-case hexadecimal digits).
std::string EscapeControls(std::string_view text);

// "constellation-lines: " + EscapeControls(message) + LF on stderr.
void PrintMessage(std::string_view message);

}  // namespace vazivirire1::cli
