/*
 * Climbs from the entry to its nearest enclosing frame and stops there even without a caption,
 * leaving the accessible name unchanged.
 */
#include "platform/text_box_names.h"

namespace vazivirire1 {

void NameTextBoxAfterGroup(GtkWidget* entry) {
  for (GtkWidget* up = gtk_widget_get_parent(entry); up != nullptr;
       up = gtk_widget_get_parent(up)) {
    if (!GTK_IS_FRAME(up)) continue;
    const gchar* caption = gtk_frame_get_label(GTK_FRAME(up));
    if (caption != nullptr) atk_object_set_name(gtk_widget_get_accessible(entry), caption);
    return;
  }
}

}  // namespace vazivirire1
