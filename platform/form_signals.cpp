/*
 * Turns the handler names of a description into live signal connections to a form's methods.
 * ConnectHandlers has GtkBuilder pass the description's signals to ConnectOne, which finds the
 * method by name, checks the signal's shape and connects Dispatch with a binding of its own. When
 * the signal fires, Dispatch calls the method on the form through RunGuarded. A problem travels
 * back in ConnectContext and is thrown only after GtkBuilder has returned.
 */
#include "platform/form_signals.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/form.h"
#include "platform/guarded_call.h"

namespace vazivirire1 {
namespace {

struct HandlerBinding {
  // Not owned: the form must outlive the connection, because Dispatch follows this pointer when
  // the signal fires.
  TForm* form;
  TNotifyEvent method;
};

// Every connected event arrives here. The events a form may bind carry no
// arguments besides the sender, so one trampoline serves them all.
void Dispatch(GObject* instance, gpointer data) {
  const auto* binding = static_cast<const HandlerBinding*>(data);
  RunGuarded([binding, instance] {
    TForm& form = *binding->form;
    (form.*(binding->method))(form.SenderOf(instance));
  });
}

// The signal's closure owns its binding.
void FreeBinding(gpointer data, GClosure*) { delete static_cast<HandlerBinding*>(data); }

struct ConnectContext {
  TForm* form;
  const TFormClass* formClass;
  std::string failure;  // the first problem met; GTK's callback cannot throw
};

const TPublishedMethod* FindMethod(const TFormClass& formClass, const char* name) {
  for (const auto& method : formClass.methods) {
    if (std::strcmp(method.name, name) == 0) return &method;
  }
  return nullptr;
}

bool TakesNotifyHandler(GObject* object, const char* signal) {
  guint id = 0;
  GQuark detail = 0;
  if (!g_signal_parse_name(signal, G_OBJECT_TYPE(object), &id, &detail, FALSE)) return false;
  GSignalQuery query;
  g_signal_query(id, &query);
  // The instance is not counted in n_params. A button's clicked has no parameters and returns
  // nothing, so it passes; delete-event carries an event and returns a gboolean, so it is refused.
  // The static-scope flag is masked off because it is no part of the type.
  return query.n_params == 0 && (query.return_type & ~G_SIGNAL_TYPE_STATIC_SCOPE) == G_TYPE_NONE;
}

void ConnectOne(GtkBuilder*, GObject* object, const gchar* signal, const gchar* handler,
                GObject* connectObject, GConnectFlags flags, gpointer data) {
  auto& context = *static_cast<ConnectContext*>(data);
  // Later signals are skipped, so the first message survives. Connections made before the failure
  // stay in place.
  if (!context.failure.empty()) return;
  const std::string where = std::string(context.formClass->name) + ": handler " + handler;
  const TPublishedMethod* method = FindMethod(*context.formClass, handler);
  if (method == nullptr) {
    context.failure = where + " is not a published method";
  } else if (connectObject != nullptr) {
    context.failure = where + ": the object attribute is not supported";
  } else if (!TakesNotifyHandler(object, signal)) {
    context.failure = where + ": event " + signal + " takes no notify handler";
  } else {
    auto binding = std::make_unique<HandlerBinding>(HandlerBinding{context.form, method->method});
    // release hands the binding to the closure, which frees it through FreeBinding. Only the AFTER
    // flag is kept: a swapped connection would pass the binding as Dispatch's first argument.
    g_signal_connect_data(object, signal, G_CALLBACK(Dispatch), binding.release(), FreeBinding,
                          static_cast<GConnectFlags>(flags & G_CONNECT_AFTER));
  }
}

}  // namespace

void ConnectHandlers(GtkBuilder* builder, TForm& form, const TFormClass& formClass) {
  ConnectContext context{&form, &formClass, {}};
  gtk_builder_connect_signals_full(builder, ConnectOne, &context);
  if (!context.failure.empty()) throw std::runtime_error(context.failure);
}

}  // namespace vazivirire1
