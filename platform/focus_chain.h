#pragma once
// Tab order: a layout container (GtkFixed) moves the focus through its
// children in the order in which the description lists them, instead of
// GTK's default order by position.

#include <gtk/gtk.h>

namespace vazivirire1 {

void SetFocusChainsFromChildOrder(GtkWidget* root);

}  // namespace vazivirire1
