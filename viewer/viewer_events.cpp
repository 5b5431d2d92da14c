// The viewer's events beside its controls' handlers: the chart's painting,
// pointer and wheel, and the keys; and the viewer's start and end.

#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <exception>

#include "platform/application.h"
#include "platform/painter.h"
#include "platform/widget_set.h"
#include "viewer/sky_viewer.h"
#include "viewer/viewer_form.h"

namespace vazivirire1::viewer {

namespace {

TViewerForm* Of(gpointer data) { return static_cast<TViewerForm*>(data); }

gboolean OnPress(GtkWidget* widget, GdkEventButton* event, gpointer data) {
  gtk_widget_grab_focus(widget);
  if (event->button == 1) Of(data)->StartDrag(event->x, event->y);
  return TRUE;
}

gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
  if (event->button == 1) Of(data)->EndDrag();
  return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
  Of(data)->PointerAt(event->x, event->y);
  return TRUE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  // A grab or its end (a click) moves no pointer off the chart.
  if (event->mode == GDK_CROSSING_NORMAL) Of(data)->PointerLeft();
  return FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
  if (event->direction == GDK_SCROLL_UP) Of(data)->ZoomBy(ZoomStep);
  // The reciprocal undoes one step up: 1.25 * 0.8 = 1.
  if (event->direction == GDK_SCROLL_DOWN) Of(data)->ZoomBy(1 / ZoomStep);
  return TRUE;
}

// The viewer's keys: on the chart, before the window's own (the arrows and
// Tab move the focus elsewhere); anywhere else, after the focused control
// and the window have left the key alone, so that space and Enter work the
// focused button, check box or drop-down and a text field keeps its keys.
gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  return Of(data)->Key(event->keyval, event->state) ? TRUE : FALSE;
}

}  // namespace

void TViewerForm::ConnectEvents() {
  g_signal_connect(skyChart, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect_after(Window(), "key-press-event", G_CALLBACK(OnKey), this);
  ConnectPainter(skyChart, [this](cairo_t* cr) {
    cairo_set_source_surface(cr, Picture(), 0, 0);
    cairo_paint(cr);
  });
  gtk_widget_add_events(skyChart, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK |
                                      GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK);
  g_signal_connect(skyChart, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(skyChart, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(skyChart, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(skyChart, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(skyChart, "leave-notify-event", G_CALLBACK(OnLeave), this);
}

int OpenSkyViewer(const chart::SkyRequest& request, video::VideoLibrary videoLibrary) {
  int argc = 1;
  char name[] = "constellation-lines";
  char* args[] = {name, nullptr};
  char** argv = args;
  TViewerForm* form = nullptr;
  try {
    InitializeWidgetSet(argc, argv);
    Application.Initialize();
    Application.CreateForm(form, request, videoLibrary);
    Application.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", name, failure.what());
    return 1;
  }
  Application.DestroyForms();
  return 0;
}

}  // namespace vazivirire1::viewer
