#pragma once
// Tab order: a container that places its children by position (GtkFixed,
// GtkLayout) moves the focus through them in the order in which the
// description lists them, instead of GTK's default order by position.

#include <gtk/gtk.h>

namespace vazivirire1 {

void SetFocusChainsFromChildOrder(GtkWidget* root);

}  // namespace vazivirire1
