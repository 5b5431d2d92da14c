#pragma once
// The standard error report: a modal error dialog with OK and Cancel for a
// failure that escaped an event handler.

#include <gtk/gtk.h>

#include <string>

namespace vazivirire1 {

// The message, with "." added unless it is empty or ends in one, then an
// empty line and the two lines that say what OK and Cancel do.
std::string ErrorReportText(const std::string& message);

// Shows text modally over parent (may be nullptr); true when the user chose
// OK, false for Cancel, Escape or closing the dialog.
bool RunErrorReport(GtkWindow* parent, const std::string& title, const std::string& text);

}  // namespace vazivirire1
