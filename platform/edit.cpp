/*
 * Reads and replaces the text of a GTK entry; reading copies it, so later edits leave the returned
 * string unchanged.
 */
#include "platform/edit.h"

#include <utility>

namespace vazivirire1 {

TEdit::TEdit(GtkEntry* entry, std::string name) : TControl(GTK_WIDGET(entry), std::move(name)) {}

std::string TEdit::Text() const { return gtk_entry_get_text(GTK_ENTRY(Widget())); }

void TEdit::SetText(const std::string& text) {
  gtk_entry_set_text(GTK_ENTRY(Widget()), text.c_str());
}

}  // namespace vazivirire1
