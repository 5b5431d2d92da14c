/*
 * Builds the modal error dialog, waits for the answer and reduces it to a bool.
 */
#include "platform/error_report.h"

namespace vazivirire1 {

bool RunErrorReport(GtkWindow* parent, const std::string& title, const std::string& text) {
  // The "%s" format keeps percent signs in the text literal.
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_widget_grab_focus(ok);
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  // Escape and closing the window give other response codes, so they count as Cancel.
  return response == GTK_RESPONSE_OK;
}

}  // namespace vazivirire1
