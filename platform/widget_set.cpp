#include "platform/widget_set.h"

#include <gtk/gtk.h>

#include <stdexcept>
#include <string>

namespace vazivirire1 {

void ParseWidgetSetOptions(int& argc, char**& argv) { gtk_parse_args(&argc, &argv); }

void InitializeWidgetSet(int& argc, char**& argv) {
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = g_getenv("DISPLAY");
    throw std::runtime_error(
        std::string("Cannot open the display ") +
        (display != nullptr && *display != '\0' ? display : "(DISPLAY is not set)"));
  }
}

}  // namespace vazivirire1
