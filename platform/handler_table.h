#pragma once
// Event handlers by name: the description names a handler for an event
// (<signal name="clicked" handler="BitBtn1Click"/>), and the form's table
// gives the code that runs.

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace vazivirire1 {

struct THandler {
  const char* name;
  std::function<void(GtkWidget* Sender)> run;  // the sender raised the event
};
using THandlerTable = std::vector<THandler>;

// Connects every handler that builder's description names. A failure that
// escapes a handler goes to the standard error report. Throws
// std::runtime_error, naming context, when a name is not in the table or an
// event passes more than its sender.
void ConnectHandlers(GtkBuilder* builder, const std::string& context, const THandlerTable& table);

}  // namespace vazivirire1
