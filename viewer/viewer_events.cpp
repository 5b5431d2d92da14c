// The viewer's handlers: each control's signal, the drawing's pointer and
// wheel, and the keys.

#include <gdk/gdkkeysyms.h>

#include <cstdio>
#include <exception>

#include "platform/widget_set.h"
#include "viewer/sky_viewer.h"
#include "viewer/viewer_window.h"

namespace vazivirire1::viewer {

namespace {

ViewerWindow* Of(gpointer data) { return static_cast<ViewerWindow*>(data); }

// Picture may render at this point if its surface is stale or has the wrong size; otherwise it
// hands back the stored one, so a plain exposure costs a copy. The origin is 0, 0 because the
// surface has the drawing's own size.
void PaintPicture(ViewerWindow* w, cairo_t* cr) {
  cairo_set_source_surface(cr, w->Picture(), 0, 0);
  cairo_paint(cr);
}

#if GTK_CHECK_VERSION(3, 0, 0)
gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  PaintPicture(Of(data), cr);
  return TRUE;
}
#else
gboolean OnExpose(GtkWidget* widget, GdkEventExpose* event, gpointer data) {
  // Created here, so it has to be destroyed below, unlike the context that GTK 3 passes to OnDraw.
  // The clip limits the copy to the part that needs repainting.
  cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
  gdk_cairo_region(cr, event->region);
  cairo_clip(cr);
  PaintPicture(Of(data), cr);
  cairo_destroy(cr);
  return TRUE;
}
#endif

gboolean OnPress(GtkWidget* widget, GdkEventButton* event, gpointer data) {
  ViewerWindow* w = Of(data);
  // Taking the focus away from a text field lets OnKey act on the chart's keys again after a click
  // on the chart.
  gtk_widget_grab_focus(widget);
  if (event->button == 1) {
    w->dragging_ = true;
    // DragTo measures from this point. Without it the first motion would jump by the distance from
    // where the last drag ended.
    w->dragX_ = event->x;
    w->dragY_ = event->y;
  }
  return TRUE;
}

gboolean OnRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
  if (event->button == 1) Of(data)->dragging_ = false;
  return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
  ViewerWindow* w = Of(data);
  if (w->dragging_) {
    w->DragTo(event->x, event->y);
  } else {
    w->ShowStarAt(event->x, event->y);
  }
  return TRUE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
  if (event->direction == GDK_SCROLL_UP) Of(data)->ZoomBy(ZoomStep);
  // The reciprocal undoes one step up: 1.25 * 0.8 = 1.
  if (event->direction == GDK_SCROLL_DOWN) Of(data)->ZoomBy(1 / ZoomStep);
  return TRUE;
}

// Space, the arrows, + and -, unless a text field has the focus (where they
// edit the text).
gboolean OnKey(GtkWidget* window, GdkEventKey* event, gpointer data) {
  ViewerWindow* w = Of(data);
  // The speed's spin button is an entry too, so it also keeps its keys. FALSE passes the key on to
  // the focused widget.
  if (GTK_IS_ENTRY(gtk_window_get_focus(GTK_WINDOW(window)))) return FALSE;
  if ((event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return FALSE;
  switch (event->keyval) {
    case GDK_KEY_space:
      // TRUE stops the key here; otherwise a focused Play button would take Space as well and
      // toggle back.
      w->SetPlaying(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w->play_)) == FALSE);
      return TRUE;
    case GDK_KEY_Left:
      w->StepEpoch(-SmallStep);
      return TRUE;
    case GDK_KEY_Right:
      w->StepEpoch(SmallStep);
      return TRUE;
    case GDK_KEY_Down:
      w->StepEpoch(-LargeStep);
      return TRUE;
    case GDK_KEY_Up:
      w->StepEpoch(LargeStep);
      return TRUE;
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      w->ZoomBy(ZoomStep);
      return TRUE;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      w->ZoomBy(1 / ZoomStep);
      return TRUE;
    default:
      return FALSE;
  }
}

void OnEpochTyped(GtkEntry* entry, gpointer data) {
  ViewerWindow* w = Of(data);
  // Cleared first, since ShowEpoch writes a message on failure but leaves an old one standing on
  // success.
  w->Say("");
  w->ShowEpoch(gtk_entry_get_text(entry));
}

void OnSlid(GtkRange* range, gpointer data) {
  Of(data)->Moved();
  Of(data)->ShowEpoch(WholeYearsText(gtk_range_get_value(range)));
}

void OnPlayToggled(GtkToggleButton* button, gpointer data) {
  Of(data)->SetPlaying(gtk_toggle_button_get_active(button) != FALSE);
}

}  // namespace

void ViewerWindow::Connect() {
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
#if GTK_CHECK_VERSION(3, 0, 0)
  g_signal_connect(drawing_, "draw", G_CALLBACK(OnDraw), this);
#else
  g_signal_connect(drawing_, "expose-event", G_CALLBACK(OnExpose), this);
#endif
  g_signal_connect(drawing_, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(drawing_, "button-release-event", G_CALLBACK(OnRelease), this);
  g_signal_connect(drawing_, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(drawing_, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(epochEntry_, "activate", G_CALLBACK(OnEpochTyped), this);
  // This id and viewHandler_ are kept so that the code can set the slider or the view choice
  // itself without running the handler.
  sliderHandler_ = g_signal_connect(slider_, "value-changed", G_CALLBACK(OnSlid), this);
  g_signal_connect(play_, "toggled", G_CALLBACK(OnPlayToggled), this);
  viewHandler_ = g_signal_connect_swapped(
      viewChoice_, "changed", G_CALLBACK(+[](ViewerWindow* w) { w->ChooseView(); }), this);
  g_signal_connect_swapped(constellations_, "activate", G_CALLBACK(+[](ViewerWindow* w) {
                             // Enter has to run ChooseView once. With Constellations already
                             // chosen, setting the same entry emits no change, so the call is
                             // direct; from Whole sky, setting entry 1 emits the change that makes
                             // the call.
                             if (gtk_combo_box_get_active(GTK_COMBO_BOX(w->viewChoice_)) == 1) {
                               w->ChooseView();
                             } else {
                               gtk_combo_box_set_active(GTK_COMBO_BOX(w->viewChoice_), 1);
                             }
                           }),
                           this);
  g_signal_connect_swapped(tracks_, "toggled",
                           G_CALLBACK(+[](ViewerWindow* w) { w->ChooseTracks(); }), this);
  g_signal_connect_swapped(tracksFrom_, "activate", G_CALLBACK(+[](ViewerWindow* w) {
                             // A ticked box would not toggle again, so the new starting epoch is
                             // applied directly; otherwise ticking the box applies it through its
                             // signal.
                             if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w->tracks_))) {
                               w->ChooseTracks();
                             } else {
                               gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w->tracks_), TRUE);
                             }
                           }),
                           this);
  g_signal_connect_swapped(saveName_, "activate", G_CALLBACK(+[](ViewerWindow* w) { w->Save(); }),
                           this);
}

int OpenSkyViewer(const cli::ViewRequest& request) {
  int argc = 1;
  char name[] = "constellation-lines";
  char* args[] = {name, nullptr};
  char** argv = args;
  try {
    InitializeWidgetSet(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "constellation-lines: %s\n", failure.what());
    return 1;
  }
  // Lives through the whole main loop, which the window's destroy signal ends. The destructor then
  // removes pending timeouts and touches no widget.
  const ViewerWindow window(request);
  gtk_main();
  return 0;
}

}  // namespace vazivirire1::viewer
