#pragma once
// The top-level window class. A derived form class is built from its stored
// description: the description's window and controls are created, the
// class's published fields are bound to the controls of the same name, and
// each event that names a handler is connected to the published method of
// that name.

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/form_class.h"

namespace vazivirire1 {

// When set, a form class derived from TForm must have a stored description;
// creating one without it fails instead of giving an empty window.
extern bool RequireDerivedFormResource;

class TForm : public TObject {
 public:
  TForm() = default;
  ~TForm() override;

  // The plain window class: no fields, no handlers, no description needed.
  static const TFormClass& FormClass();

  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }
  std::string Caption() const;

  // Shows the window; its show handler runs while it is being shown.
  void Show();
  void Hide();
  // The main form requests the application's termination and stays on
  // screen until the event loop ends; any other form is hidden.
  void Close();
  // Gives the keyboard focus to the first focusable control in tab order.
  void FocusFirstControl();

  // nullptr when the description has no control of that name.
  TControl* FindComponent(const std::string& name) const;
  // The control made for a widget, or the form itself for its window.
  TObject* SenderOf(GObject* object);

 private:
  friend class TApplication;
  struct WidgetDestroy {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
  };

  // Creates the window from the description of formClass and binds it.
  void Load(const TFormClass& formClass);
  void LoadEmpty();
  void TakeWindow(GtkWidget* window);

  std::unique_ptr<GtkWidget, WidgetDestroy> window_;
  std::vector<std::unique_ptr<TControl>> components_;
};

}  // namespace vazivirire1
