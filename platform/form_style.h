#pragma once
// A form's style (its font) is stored beside its description and scoped to
// its window by the window's id, so that other windows, the error report
// among them, keep the desktop's style.

#include <string>

namespace vazivirire1 {

// Applies the stored style of className once for the program's life:
// "<class>.gtkrc" (a GTK 2 rc string) or "<class>.css" (GTK 3). A class
// without one keeps the desktop's style. Throws on a style that does not
// parse.
void ApplyFormStyle(const std::string& className);

}  // namespace vazivirire1
