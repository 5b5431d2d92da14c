#include "platform/handler_table.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/guarded_call.h"

namespace vazivirire1 {
namespace {

// Every connected event arrives here. The events a form may bind carry no
// arguments besides the sender, so one trampoline serves them all.
void Dispatch(GtkWidget* sender, gpointer data) {
  const auto* run = static_cast<const std::function<void(GtkWidget*)>*>(data);
  RunGuarded([run, sender] { (*run)(sender); });
}

// The signal's closure owns its copy of the handler.
void FreeHandler(gpointer data, GClosure*) {
  delete static_cast<std::function<void(GtkWidget*)>*>(data);
}

struct ConnectContext {
  const std::string* context;
  const THandlerTable* table;
  std::string failure;  // the first problem met; GTK's callback cannot throw
};

// Whether the event passes only its sender and expects nothing back.
bool TakesSenderOnly(GObject* object, const gchar* signal) {
  const guint id = g_signal_lookup(signal, G_OBJECT_TYPE(object));
  if (id == 0) return false;
  GSignalQuery query;
  g_signal_query(id, &query);
  return query.n_params == 0 && (query.return_type & ~G_SIGNAL_TYPE_STATIC_SCOPE) == G_TYPE_NONE;
}

void ConnectOne(GtkBuilder*, GObject* object, const gchar* signal, const gchar* handler,
                GObject* connectObject, GConnectFlags flags, gpointer data) {
  auto& c = *static_cast<ConnectContext*>(data);
  if (!c.failure.empty()) return;
  const std::string where = *c.context + ": handler " + handler;
  const THandler* found = nullptr;
  for (const THandler& entry : *c.table) {
    if (std::strcmp(entry.name, handler) == 0) found = &entry;
  }
  if (found == nullptr) {
    c.failure = where + " is not in the form's table";
  } else if (connectObject != nullptr) {
    c.failure = where + ": the object attribute is not supported";
  } else if (!GTK_IS_WIDGET(object) || !TakesSenderOnly(object, signal)) {
    c.failure = where + ": event " + signal + " passes more than its sender";
  } else {
    auto run = std::make_unique<std::function<void(GtkWidget*)>>(found->run);
    g_signal_connect_data(object, signal, G_CALLBACK(Dispatch), run.release(), FreeHandler,
                          static_cast<GConnectFlags>(flags & G_CONNECT_AFTER));
  }
}

}  // namespace

void ConnectHandlers(GtkBuilder* builder, const std::string& context, const THandlerTable& table) {
  ConnectContext c{&context, &table, {}};
  gtk_builder_connect_signals_full(builder, ConnectOne, &c);
  if (!c.failure.empty()) throw std::runtime_error(c.failure);
}

}  // namespace vazivirire1
