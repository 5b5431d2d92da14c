#pragma once
// A control made from a form description. The form's window owns the widget;
// the control only refers to it and lives no longer than its form.

#include <gtk/gtk.h>

#include <string>

#include "platform/object.h"

namespace vazivirire1 {

class TControl : public TObject {
 public:
  // Names the widget (and its accessible object) after the control.
  TControl(GtkWidget* widget, std::string name);

  GtkWidget* Widget() const { return widget_; }
  const std::string& Name() const { return name_; }

  // The hint is the widget's tooltip; ShowHint tells whether it is shown.
  std::string Hint() const;
  bool ShowHint() const;

 private:
  GtkWidget* widget_;
  std::string name_;
};

}  // namespace vazivirire1
