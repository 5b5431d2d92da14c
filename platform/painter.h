#pragma once
// Painting a widget with cairo whenever it must be drawn, on either GTK.

#include <gtk/gtk.h>

#include <functional>

namespace vazivirire1 {

// From now on paint draws widget, with a cairo context on its window clipped
// to what must be drawn; the origin is the widget's top left corner.
void ConnectPainter(GtkWidget* widget, std::function<void(cairo_t*)> paint);

}  // namespace vazivirire1
