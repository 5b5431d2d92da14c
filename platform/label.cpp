/*
 * Reads and writes the caption directly in the GtkLabel, keeping no copy; markup and underscores
 * in it show literally.
 */
#include "platform/label.h"

#include <utility>

namespace vazivirire1 {

TLabel::TLabel(GtkLabel* label, std::string name) : TControl(GTK_WIDGET(label), std::move(name)) {}

std::string TLabel::Caption() const { return gtk_label_get_text(GTK_LABEL(Widget())); }

void TLabel::SetCaption(const std::string& caption) {
  gtk_label_set_text(GTK_LABEL(Widget()), caption.c_str());
}

}  // namespace vazivirire1
