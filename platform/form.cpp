#include "platform/form.h"

#include "platform/application.h"
#include "platform/guarded_call.h"

namespace vazivirire1 {

bool RequireDerivedFormResource = false;

namespace {

// The title bar's close button takes the same path as Close(); the window
// itself is never destroyed by it.
gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer form) {
  RunGuarded([form] { static_cast<TForm*>(form)->Close(); });
  return TRUE;
}

}  // namespace

TForm::~TForm() {
  components_.clear();
  window_.reset();
}

const TFormClass& TForm::FormClass() {
  static const TFormClass plain{"TForm", {}, {}};
  return plain;
}

void TForm::TakeWindow(GtkWidget* window) {
  window_.reset(window);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDeleteEvent), this);
}

void TForm::LoadEmpty() { TakeWindow(gtk_window_new(GTK_WINDOW_TOPLEVEL)); }

std::string TForm::Caption() const {
  const gchar* title = gtk_window_get_title(Window());
  return title ? title : "";
}

void TForm::Show() { gtk_widget_show(window_.get()); }

void TForm::Hide() { gtk_widget_hide(window_.get()); }

void TForm::Close() {
  if (Application.MainForm() == this) {
    Application.Terminate();
  } else {
    Hide();
  }
}

void TForm::FocusFirstControl() {
  gtk_window_set_focus(Window(), nullptr);
  gtk_widget_child_focus(window_.get(), GTK_DIR_TAB_FORWARD);
}

TControl* TForm::FindComponent(const std::string& name) const {
  for (const auto& component : components_) {
    if (component->Name() == name) return component.get();
  }
  return nullptr;
}

TObject* TForm::SenderOf(GObject* object) {
  for (const auto& component : components_) {
    if (G_OBJECT(component->Widget()) == object) return component.get();
  }
  return this;
}

}  // namespace vazivirire1
