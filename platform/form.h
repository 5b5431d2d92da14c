#pragma once
// The top-level window class and its flat binding: the stored description
// named after the class (with its style), each control looked up by id with
// a type check, each handler it names connected; an unknown name fails.

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gobject_ptr.h"

namespace vazivirire1 {

// Receives the message of a failure that escaped an event handler.
using TFailureReport = std::function<void(const std::string& message)>;

// An event handler by name: the description names it for an event
// (<signal name="clicked" handler="BitBtn1Click"/>), the table gives the
// code that runs; the sender raised the event.
struct THandler {
  const char* name;
  std::function<void(GtkWidget* Sender)> run;
};
using THandlerTable = std::vector<THandler>;

// Connects every handler named in builder's description, failures to report;
// throws, naming context, for a name not in table or an event that passes
// more than its sender.
void ConnectHandlers(GtkBuilder* builder, const std::string& context, const THandlerTable& table,
                     const TFailureReport& report);

// What a form needs of the program: closing requests its end; failures of
// its handlers are reported.
struct TFormEvents {
  std::function<void()> close;
  TFailureReport report;
};

class TForm {
 public:
  TForm() = default;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  virtual ~TForm() = default;  // the window goes before the builder

  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }

  // Shows the window; its show handler runs while it is being shown.
  void Show();
  // Requests the program's end; the window stays on screen until the event
  // loop ends. The title bar's close button comes here too.
  void Close();
  // Gives the keyboard focus to the control the form starts with, by
  // default the first focusable control in tab order.
  void FocusFirstControl();

  // Takes events, then reads the description and binds it (Load).
  void Create(TFormEvents events);

 protected:
  virtual void Load() = 0;

  // Reads the stored description of className (which must exist) and its
  // style, takes the window windowId, and names every widget after its id.
  void LoadDescription(const std::string& className, const char* windowId);
  // The description's object id, which must be of the given type; throws a
  // message naming the class and the id otherwise.
  GObject* Require(const char* id, GType type) const;
  template <class Widget>
  Widget* Control(const char* id, GType type) const {
    return reinterpret_cast<Widget*>(Require(id, type));
  }
  // ConnectHandlers on the description, failures to the program's report.
  void ConnectHandlers(const THandlerTable& table);
  // The control that has the focus when the window first shows.
  void StartFocusOn(GtkWidget* control) { startFocus_ = control; }

 private:
  struct WidgetDestroy {
    void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
  };

  TFormEvents events_;
  std::string className_;
  GObjectPtr<GtkBuilder> builder_;
  std::unique_ptr<GtkWidget, WidgetDestroy> window_;
  GtkWidget* startFocus_ = nullptr;
};

}  // namespace vazivirire1
