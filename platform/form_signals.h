#pragma once
// Connects the events of a description to the published methods that they
// name (<signal name="clicked" handler="BitBtn1Click"/>).

#include <gtk/gtk.h>

#include "platform/form_class.h"

namespace vazivirire1 {

// Throws std::runtime_error when a handler is not published by formClass or
// an event does not take a handler of the form (sender only).
void ConnectHandlers(GtkBuilder* builder, TForm& form, const TFormClass& formClass);

}  // namespace vazivirire1
