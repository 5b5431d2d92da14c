/*
 * Builds resource paths and looks up their bytes; a failed lookup frees its GError and yields an
 * empty pointer instead of throwing.
 */
#include "platform/resources.h"

#include <gio/gio.h>

namespace vazivirire1 {

std::string FormResource(const std::string& className, const char* suffix) {
  return "/vazivirire1/forms/" + className + suffix;
}

GBytesPtr LookupResource(const std::string& path) {
  GError* error = nullptr;
  GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
  if (error != nullptr) g_error_free(error);
  return GBytesPtr(bytes);
}

}  // namespace vazivirire1
