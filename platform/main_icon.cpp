#include "platform/main_icon.h"

#include <gio/gio.h>

#include <algorithm>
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
    const std::string path = std::string(MainIconResource) + *name;
    GError* error = nullptr;
    GObjectPtr<GdkPixbuf> image(gdk_pixbuf_new_from_resource(path.c_str(), &error));
    GErrorPtr owned(error);
    if (image)
      images.push_back(std::move(image));
    else
      failure = "The application icon image " + path +
                " does not load: " + (owned ? owned->message : "no image");
  }
  g_strfreev(names);
  if (!failure.empty()) throw std::runtime_error(failure);
  std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) {
    return gdk_pixbuf_get_width(a.get()) > gdk_pixbuf_get_width(b.get());
  });
  return images;
}

}  // namespace vazivirire1
