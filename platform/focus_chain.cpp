#include "platform/focus_chain.h"

namespace vazivirire1 {
namespace {

void SetChains(GtkWidget* widget, gpointer) {
  if (!GTK_IS_CONTAINER(widget)) return;
  if (GTK_IS_FIXED(widget) || GTK_IS_LAYOUT(widget)) {
    // These containers keep their children in the order they were added.
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    // GTK 3.24 marks focus chains deprecated (GTK 4 has none) but still
    // honours them.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(widget), children);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(children);
  }
  gtk_container_forall(GTK_CONTAINER(widget), SetChains, nullptr);
}

}  // namespace

void SetFocusChainsFromChildOrder(GtkWidget* root) { SetChains(root, nullptr); }

}  // namespace vazivirire1
