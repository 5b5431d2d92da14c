#include "platform/error_report.h"

namespace vazivirire1 {

std::string ErrorReportText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && text.back() != '.') text += '.';
  const char* paragraph = "\n\n";
  const char* line = "\n";
  return text + paragraph + "Press OK to ignore and risk data corruption." + line +
         "Press Cancel to kill the program.";
}

#if GTK_CHECK_VERSION(3, 0, 0)
namespace {

// GTK 2 shows the icon of the message type by itself; GTK 3 shows one only
// when it is given. Deprecated since GTK 3.12, but still the way to give a
// message dialog its icon. Giving one makes the dialog's type "other", so
// the type is set again.
void ShowErrorIcon(GtkWidget* dialog) {
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), icon);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_object_set(dialog, "message-type", GTK_MESSAGE_ERROR, nullptr);
  gtk_widget_show(icon);
}

}  // namespace
#endif

bool RunErrorReport(GtkWindow* parent, const std::string& title, const std::string& text) {
  // Messages may quote lines of the user's files, whose bytes need not be
  // UTF-8; GTK shows only valid UTF-8, so other bytes show as U+FFFD.
  gchar* shown = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "%s", shown);
  g_free(shown);
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
#if GTK_CHECK_VERSION(3, 0, 0)
  ShowErrorIcon(dialog);
#endif
  GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  gtk_widget_grab_focus(ok);
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return response == GTK_RESPONSE_OK;
}

}  // namespace vazivirire1
