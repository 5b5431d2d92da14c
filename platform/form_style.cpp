#include "platform/form_style.h"

#include <gtk/gtk.h>

#include <set>
#include <stdexcept>

#include "platform/gobject_ptr.h"
#include "platform/resources.h"

namespace vazivirire1 {
namespace {

#if GTK_CHECK_VERSION(3, 0, 0)
constexpr const char* kStyleSuffix = ".css";

void Apply(const std::string& className, const std::string& style) {
  GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  GError* error = nullptr;
  if (!gtk_css_provider_load_from_data(provider.get(), style.c_str(), -1, &error)) {
    GErrorPtr owned(error);
    throw std::runtime_error(className + ": bad style: " + owned->message);
  }
  // The screen keeps its own reference.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                            GTK_STYLE_PROVIDER(provider.get()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
#else
constexpr const char* kStyleSuffix = ".gtkrc";

// GTK 2 reports no parse errors of an rc string; a style that does not
// parse is left out by GTK.
void Apply(const std::string&, const std::string& style) { gtk_rc_parse_string(style.c_str()); }
#endif

}  // namespace

void ApplyFormStyle(const std::string& className) {
  static std::set<std::string> applied;
  if (!applied.insert(className).second) return;
  GBytesPtr bytes = LookupResource(FormResource(className, kStyleSuffix));
  if (!bytes) return;
  gsize size = 0;
  const auto* text = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  Apply(className, std::string(text, size));
}

}  // namespace vazivirire1
