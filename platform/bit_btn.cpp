/*
 * Wraps a GTK button as a named control and copies out its label, giving an empty string for none.
 */
#include "platform/bit_btn.h"

#include <utility>

namespace vazivirire1 {

TBitBtn::TBitBtn(GtkButton* button, std::string name)
    : TControl(GTK_WIDGET(button), std::move(name)) {}

std::string TBitBtn::Caption() const {
  const gchar* label = gtk_button_get_label(GTK_BUTTON(Widget()));
  return label ? label : "";
}

}  // namespace vazivirire1
