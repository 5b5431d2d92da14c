/*
 * Ties a widget to its control name and reads its tooltip back as the hint.
 */
#include "platform/control.h"

#include <utility>

namespace vazivirire1 {

TControl::TControl(GtkWidget* widget, std::string name) : widget_(widget), name_(std::move(name)) {
  gtk_widget_set_name(widget_, name_.c_str());
  atk_object_set_accessible_id(gtk_widget_get_accessible(widget_), name_.c_str());
}

std::string TControl::Hint() const {
  // GTK returns a newly allocated copy, or null without a tooltip, hence the g_free.
  gchar* text = gtk_widget_get_tooltip_text(widget_);
  std::string hint = text ? text : "";
  g_free(text);
  return hint;
}

bool TControl::ShowHint() const { return gtk_widget_get_has_tooltip(widget_); }

}  // namespace vazivirire1
