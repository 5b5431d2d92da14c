#pragma once
// A text box inside a group box is known to assistive technology by the
// group's caption, which is what labels it on screen.

#include <gtk/gtk.h>

namespace vazivirire1 {

void NameTextBoxAfterGroup(GtkWidget* entry);

}  // namespace vazivirire1
