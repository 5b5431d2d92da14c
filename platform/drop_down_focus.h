#pragma once
// A drop-down (GtkComboBox) that tells assistive technology when it has the
// keyboard focus.

#include <gtk/gtk.h>

namespace vazivirire1 {

// From now on, every drop-down of window reports the focus as its own while
// the button inside it has it (GTK 3's drop-down passes the focus to a button
// that assistive technology does not see; GTK 2's reports it already).
void ReportDropDownFocus(GtkWidget* window);

}  // namespace vazivirire1
