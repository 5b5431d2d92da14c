#pragma once
// The resources stored in the program (its GResource bundle): per form
// class its description and its style, and the application icon.

#include <gio/gio.h>

#include <string>

#include "platform/gobject_ptr.h"

namespace vazivirire1 {

// "/vazivirire1/icons/MAINICON/": "<size>.rgba" per size, its bare pixels.
inline constexpr const char* MainIconResource = "/vazivirire1/icons/MAINICON/";

// "/vazivirire1/forms/<class><suffix>": ".ui" names its GtkBuilder
// description, ".gtkrc" and ".css" its style under GTK 2 and GTK 3.
inline std::string FormResource(const std::string& className, const char* suffix) {
  return "/vazivirire1/forms/" + className + suffix;
}

// The bytes of a stored resource; nullptr when there is none of that name.
inline GBytesPtr LookupResource(const std::string& path) {
  return GBytesPtr(
      g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, /*error=*/nullptr));
}

}  // namespace vazivirire1
