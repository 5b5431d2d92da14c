#include "platform/form.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/focus_chain.h"
#include "platform/form_style.h"
#include "platform/guarded_call.h"
#include "platform/resources.h"

namespace vazivirire1 {

bool RequireDerivedFormResource = false;

namespace {

// The title bar's close button takes the same path as Close(); the window
// itself is never destroyed by it.
gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer form) {
  RunGuarded([form] { static_cast<TForm*>(form)->Close(); });
  return TRUE;
}

// Widgets are known by their ids: to the style (a widget path or a CSS #id)
// and to assistive technology.
void NameAfterIds(GtkBuilder* builder) {
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* item = objects; item != nullptr; item = item->next) {
    if (!GTK_IS_WIDGET(item->data)) continue;
    const char* id = gtk_buildable_get_name(GTK_BUILDABLE(item->data));
    gtk_widget_set_name(GTK_WIDGET(item->data), id);
    atk_object_set_accessible_id(gtk_widget_get_accessible(GTK_WIDGET(item->data)), id);
  }
  g_slist_free(objects);
}

// A text box inside a group box is known to assistive technology by the
// group's caption, which is what labels it on screen.
void NameTextBoxesAfterGroups(GtkBuilder* builder) {
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* item = objects; item != nullptr; item = item->next) {
    if (!GTK_IS_ENTRY(item->data)) continue;
    for (GtkWidget* up = gtk_widget_get_parent(GTK_WIDGET(item->data)); up != nullptr;
         up = gtk_widget_get_parent(up)) {
      if (!GTK_IS_FRAME(up)) continue;
      const gchar* caption = gtk_frame_get_label(GTK_FRAME(up));
      if (caption != nullptr)
        atk_object_set_name(gtk_widget_get_accessible(GTK_WIDGET(item->data)), caption);
      break;
    }
  }
  g_slist_free(objects);
}

}  // namespace

TForm::~TForm() {
  window_.reset();
  builder_.reset();
}

void TForm::LoadDescription(const std::string& className, const char* windowId) {
  className_ = className;
  builder_.reset(gtk_builder_new());
  GBytesPtr description = LookupResource(FormResource(className, ".ui"));
  if (!description) {
    if (RequireDerivedFormResource)
      throw std::runtime_error(className + ": no stored form description");
    window_.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  } else {
    // The style first, so that the widgets find it when they are made.
    ApplyFormStyle(className);
    gsize size = 0;
    const auto* text = static_cast<const gchar*>(g_bytes_get_data(description.get(), &size));
    GError* error = nullptr;
    if (!gtk_builder_add_from_string(builder_.get(), text, size, &error)) {
      GErrorPtr owned(error);
      throw std::runtime_error(className + ": bad form description: " + owned->message);
    }
    window_.reset(GTK_WIDGET(Require(windowId, GTK_TYPE_WINDOW)));
    NameAfterIds(builder_.get());
    NameTextBoxesAfterGroups(builder_.get());
    SetFocusChainsFromChildOrder(window_.get());
  }
  g_signal_connect(window_.get(), "delete-event", G_CALLBACK(OnDeleteEvent), this);
}

GObject* TForm::Require(const char* id, GType type) const {
  GObject* object = gtk_builder_get_object(builder_.get(), id);
  if (object == nullptr)
    throw std::runtime_error(className_ + ": no control " + id + " in the description");
  if (!G_TYPE_CHECK_INSTANCE_TYPE(object, type)) {
    throw std::runtime_error(className_ + ": " + id + " is a " + G_OBJECT_TYPE_NAME(object) +
                             ", not a " + g_type_name(type));
  }
  return object;
}

void TForm::ConnectHandlers(const THandlerTable& table) {
  vazivirire1::ConnectHandlers(builder_.get(), className_, table);
}

void TForm::Show() { gtk_widget_show(window_.get()); }

void TForm::Close() { Application.Terminate(); }

void TForm::FocusFirstControl() {
  gtk_window_set_focus(Window(), nullptr);
  gtk_widget_child_focus(window_.get(), GTK_DIR_TAB_FORWARD);
}

}  // namespace vazivirire1
