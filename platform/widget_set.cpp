#include "platform/widget_set.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <stdexcept>
#include <string>

namespace vazivirire1 {

void ParseWidgetSetOptions(int& argc, char**& argv) { gtk_parse_args(&argc, &argv); }

void InitializeWidgetSet(int& argc, char**& argv) {
  // The font map made first: fontconfig then reads its configuration on a
  // thread of its own while the display is opened and the window built,
  // instead of when the first caption is measured (2-5 ms at the start).
  pango_cairo_font_map_get_default();
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = g_getenv("DISPLAY");
    throw std::runtime_error(
        std::string("Cannot open the display ") +
        (display != nullptr && *display != '\0' ? display : "(DISPLAY is not set)"));
  }
}

}  // namespace vazivirire1
