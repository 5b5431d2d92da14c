#pragma once
// The top-level window class. A form class reads its stored description
// (the GtkBuilder file named after the class, with its style beside it),
// looks up each of its controls by id and connects its handlers by name.

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/gobject_ptr.h"
#include "platform/handler_table.h"

namespace vazivirire1 {

// When set, a form class must have a stored description; creating one
// without it fails instead of giving an empty window.
extern bool RequireDerivedFormResource;

class TForm {
 public:
  TForm() = default;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  virtual ~TForm();

  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }

  // Shows the window; its show handler runs while it is being shown.
  void Show();
  // Requests the application's termination; the window stays on screen
  // until the event loop ends. The title bar's close button comes here too.
  void Close();
  // Gives the keyboard focus to the first focusable control in tab order.
  void FocusFirstControl();

 protected:
  friend class TApplication;

  // Reads the description and binds the controls and handlers.
  virtual void Load() = 0;

  // Reads the stored description of className and its style, and takes the
  // window windowId from it. Every widget is named after its id.
  void LoadDescription(const std::string& className, const char* windowId);
  // The description's object id, which must be of the given type; throws a
  // message naming the class and the id otherwise.
  GObject* Require(const char* id, GType type) const;
  template <class Widget>
  Widget* Control(const char* id, GType type) const {
    return reinterpret_cast<Widget*>(Require(id, type));
  }
  // Connects every <signal handler="..."> of the description to the entry of
  // that name; throws when a handler is not in the table.
  void ConnectHandlers(const THandlerTable& table);

 private:
  struct WidgetDestroy {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
  };

  std::string className_;
  GObjectPtr<GtkBuilder> builder_;
  std::unique_ptr<GtkWidget, WidgetDestroy> window_;
};

}  // namespace vazivirire1
