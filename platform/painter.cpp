/*
 * Hands a widget's drawing to a caller's function, kept on the heap by the signal connection and
 * called with a cairo context at each drawing signal of the GTK in use.
 */
#include "platform/painter.h"

namespace vazivirire1 {

namespace {

using Paint = std::function<void(cairo_t*)>;

// Runs when the connection's closure is finalized, at the latest with the widget.
void FreePaint(gpointer paint, GClosure*) { delete static_cast<Paint*>(paint); }

#if GTK_CHECK_VERSION(3, 0, 0)
constexpr const char* PaintSignal = "draw";

gboolean OnPaint(GtkWidget*, cairo_t* cr, gpointer paint) {
  (*static_cast<Paint*>(paint))(cr);
  // TRUE ends the emission, so the widget's default drawing does not cover the painting.
  return TRUE;
}
#else
constexpr const char* PaintSignal = "expose-event";

gboolean OnPaint(GtkWidget* widget, GdkEventExpose* event, gpointer paint) {
  cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
  gdk_cairo_region(cr, event->region);
  cairo_clip(cr);
  // A widget without a window of its own draws on its parent's.
  if (!gtk_widget_get_has_window(widget)) {
    GtkAllocation at;
    gtk_widget_get_allocation(widget, &at);
    // With an allocation at (10, 20), paint's (0, 0) lands on the window's (10, 20).
    cairo_translate(cr, at.x, at.y);
  }
  (*static_cast<Paint*>(paint))(cr);
  cairo_destroy(cr);
  return TRUE;
}
#endif

}  // namespace

void ConnectPainter(GtkWidget* widget, std::function<void(cairo_t*)> paint) {
  g_signal_connect_data(widget, PaintSignal, G_CALLBACK(OnPaint), new Paint(std::move(paint)),
                        FreePaint, GConnectFlags{});
}

}  // namespace vazivirire1
