#include "platform/main_icon.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/resources.h"

namespace vazivirire1 {

std::vector<GObjectPtr<GdkPixbuf>> LoadMainIcon() {
  gchar** names =
      g_resources_enumerate_children(MainIconResource, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (names == nullptr)
    throw std::runtime_error("The application icon MAINICON is not stored in the program");
  std::vector<GObjectPtr<GdkPixbuf>> images;
  std::string failure;
  for (gchar** name = names; *name != nullptr && failure.empty(); ++name) {
    // "<size>.rgba": size rows of size pixels, four bytes each, which the
    // image shares; nothing is decoded or copied.
    const std::string path = std::string(MainIconResource) + *name;
    char* end = nullptr;
    const long size = std::strtol(*name, &end, 10);
    GBytesPtr bytes = LookupResource(path);
    if (std::string(end) != ".rgba" || size <= 0 || size > 1024 || !bytes ||
        g_bytes_get_size(bytes.get()) != 4 * static_cast<gsize>(size) * static_cast<gsize>(size)) {
      failure = "The application icon image " + path + " is not the RGBA pixels of its size";
      break;
    }
    const int n = static_cast<int>(size);
    images.emplace_back(
        gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, n, n, 4 * n));
  }
  g_strfreev(names);
  if (!failure.empty()) throw std::runtime_error(failure);
  std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) {
    return gdk_pixbuf_get_width(a.get()) > gdk_pixbuf_get_width(b.get());
  });
  return images;
}

void SetDefaultIconOnceShown(std::vector<GObjectPtr<GdkPixbuf>> images) {
  using Images = std::vector<GObjectPtr<GdkPixbuf>>;
  // Runs whenever a widget's map-event is emitted, that is, when the X
  // server has mapped its window; at the first top-level window's it does
  // its work and removes itself by returning FALSE.
  const GSignalEmissionHook onFirstMap = [](GSignalInvocationHint*, guint, const GValue* values,
                                            gpointer data) -> gboolean {
    if (!GTK_IS_WINDOW(g_value_get_object(&values[0]))) return TRUE;
    GList* list = nullptr;
    for (const auto& image : *static_cast<Images*>(data)) list = g_list_append(list, image.get());
    // Both take their own references. The default reaches the windows made
    // from now on; those already made are given the icon one by one.
    gtk_window_set_default_icon_list(list);
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window != nullptr; window = window->next) {
      GList* own = gtk_window_get_icon_list(GTK_WINDOW(window->data));
      if (own == nullptr) gtk_window_set_icon_list(GTK_WINDOW(window->data), list);
      g_list_free(own);
    }
    g_list_free(windows);
    g_list_free(list);
    return FALSE;
  };
  g_type_class_ref(GTK_TYPE_WIDGET);  // the signal exists once the class does; GTK keeps it
  g_signal_add_emission_hook(g_signal_lookup("map-event", GTK_TYPE_WIDGET), 0, onFirstMap,
                             new Images(std::move(images)),
                             [](gpointer data) { delete static_cast<Images*>(data); });
}

}  // namespace vazivirire1
