/*
 * Presents a GtkFrame as a control whose caption is read from the frame on each call.
 */
#include "platform/group_box.h"

#include <utility>

namespace vazivirire1 {

TGroupBox::TGroupBox(GtkFrame* frame, std::string name)
    : TControl(GTK_WIDGET(frame), std::move(name)) {}

std::string TGroupBox::Caption() const {
  // Null when the frame has no label text.
  const gchar* label = gtk_frame_get_label(GTK_FRAME(Widget()));
  return label ? label : "";
}

}  // namespace vazivirire1
