#pragma once
// Opens the widget set: GTK and its connection to the display.

namespace vazivirire1 {

// Takes GTK's own options (such as --display) out of argc and argv without
// opening the display, so that what is left can be checked first.
void ParseWidgetSetOptions(int& argc, char**& argv);

// Throws std::runtime_error when there is no display to connect to.
void InitializeWidgetSet(int& argc, char**& argv);

}  // namespace vazivirire1
