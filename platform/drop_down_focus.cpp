#include "platform/drop_down_focus.h"

namespace vazivirire1 {

#if GTK_CHECK_VERSION(3, 0, 0)

namespace {

// The drop-down that widget lies in, or nullptr.
GtkWidget* DropDownOf(GtkWidget* widget) {
  for (; widget != nullptr; widget = gtk_widget_get_parent(widget)) {
    if (GTK_IS_COMBO_BOX(widget)) return widget;
  }
  return nullptr;
}

AtkStateSet* (*OwnStates)(AtkObject*) = nullptr;

// The drop-down's states, focused while the focus is inside it.
AtkStateSet* DropDownStates(AtkObject* accessible) {
  AtkStateSet* states = OwnStates(accessible);
  GtkWidget* dropDown = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  if (dropDown == nullptr) return states;
  GtkWidget* top = gtk_widget_get_toplevel(dropDown);
  GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
  if (focus != nullptr && focus != dropDown && DropDownOf(focus) == dropDown &&
      gtk_widget_has_focus(focus)) {
    atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  }
  return states;
}

// The window's focus has moved to focus (after set-focus, which runs before
// it moves): the drop-down that had it, if any, and the one that has it now
// say so.
void OnSetFocus(GtkWindow* window, GtkWidget* focus, gpointer) {
  auto* last = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(window), "vzv-drop-down"));
  GtkWidget* now = DropDownOf(focus);
  if (last == now) return;
  if (last != nullptr) {
    atk_object_notify_state_change(gtk_widget_get_accessible(last), ATK_STATE_FOCUSED, FALSE);
  }
  g_object_set_data(G_OBJECT(window), "vzv-drop-down", now);
  if (now == nullptr) return;
  atk_object_notify_state_change(gtk_widget_get_accessible(now), ATK_STATE_FOCUSED, TRUE);
}

void PatchStates(GtkWidget* widget, gpointer) {
  if (GTK_IS_COMBO_BOX(widget) && OwnStates == nullptr) {
    AtkObjectClass* type = ATK_OBJECT_GET_CLASS(gtk_widget_get_accessible(widget));
    OwnStates = type->ref_state_set;
    type->ref_state_set = DropDownStates;
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), PatchStates, nullptr);
}

}  // namespace

void ReportDropDownFocus(GtkWidget* window) {
  PatchStates(window, nullptr);
  g_signal_connect_after(window, "set-focus", G_CALLBACK(OnSetFocus), nullptr);
}

#else

void ReportDropDownFocus(GtkWidget*) {}

#endif

}  // namespace vazivirire1
