/* The floor of the window program's start: the main window's own stored
   description (conv_form.ui) and style (conv_form.gtkrc) read from the
   source folder by GtkBuilder, the window named after its id as the style
   expects, and shown. No icon, no handlers, no accessibility names. */
#include <gtk/gtk.h>
#include <stdio.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  gtk_rc_parse(VZV_WINDOW_DIR "/conv_form.gtkrc");
  GtkBuilder* builder = gtk_builder_new();
  GError* error = NULL;
  if (!gtk_builder_add_from_file(builder, VZV_WINDOW_DIR "/conv_form.ui", &error)) {
    fprintf(stderr, "%s\n", error->message);
    return 1;
  }
  GtkWidget* window = GTK_WIDGET(gtk_builder_get_object(builder, "ConvForm"));
  gtk_widget_set_name(window, "ConvForm");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
