#pragma once
// Opens the widget set: GTK and its connection to the display. Takes GTK's
// own command-line options out of argc and argv.

namespace vazivirire1 {

// Throws std::runtime_error when there is no display to connect to.
void InitializeWidgetSet(int& argc, char**& argv);

}  // namespace vazivirire1
