#include "platform/form.h"

#include <cstring>
#include <exception>
#include <set>
#include <stdexcept>

#include "files/quoting_failure.h"
#include "platform/drop_down_focus.h"
#include "platform/resources.h"

namespace vazivirire1 {

namespace {

// A connected handler, owned by its signal's closure.
struct Connected {
  std::function<void(GtkWidget*)> run;
  TFailureReport report;
};

// Every connected event arrives here: the events a form may bind pass only
// their sender. No exception reaches GTK.
void Dispatch(GtkWidget* sender, gpointer data) {
  const auto* connected = static_cast<const Connected*>(data);
  try {
    connected->run(sender);
  } catch (const std::exception& failure) {
    connected->report(FailureMessage(failure));
  } catch (...) {
    connected->report("Unknown exception");
  }
}

void FreeConnected(gpointer data, GClosure*) { delete static_cast<Connected*>(data); }

struct ConnectContext {
  const std::string* context;
  const THandlerTable* table;
  const TFailureReport* report;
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
    g_signal_connect_data(object, signal, G_CALLBACK(Dispatch),
                          new Connected{found->run, *c.report}, FreeConnected,
                          static_cast<GConnectFlags>(flags & G_CONNECT_AFTER));
  }
}

#if GTK_CHECK_VERSION(3, 0, 0)
constexpr const char* kStyleSuffix = ".css";

void Apply(const std::string& className, const std::string& style) {
  GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  GError* error = nullptr;
  if (!gtk_css_provider_load_from_data(provider.get(), style.c_str(), -1, &error)) {
    GErrorPtr owned(error);
    throw std::runtime_error(className + ": bad style: " + owned->message);
  }
  // The screen keeps its own reference.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                            GTK_STYLE_PROVIDER(provider.get()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
#else
constexpr const char* kStyleSuffix = ".gtkrc";

// GTK 2 reports no parse errors of an rc string; a style that does not
// parse is left out by GTK.
void Apply(const std::string&, const std::string& style) { gtk_rc_parse_string(style.c_str()); }
#endif

// A form's style (its font) is stored beside its description and scoped to
// its window by the window's id, so that other windows, the error report
// among them, keep the desktop's style: "<class>.gtkrc" (a GTK 2 rc string)
// or "<class>.css" (GTK 3), applied once for the program's life. A class
// without one keeps the desktop's style.
void ApplyFormStyle(const std::string& className) {
  static std::set<std::string> applied;
  if (!applied.insert(className).second) return;
  GBytesPtr bytes = LookupResource(FormResource(className, kStyleSuffix));
  if (!bytes) return;
  gsize size = 0;
  const auto* text = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
  Apply(className, std::string(text, size));
}

// Tab order: a container that places its children by position (GtkFixed,
// GtkLayout) moves the focus through them in the order in which the
// description lists them, instead of GTK's default order by position.
void SetFocusChainsFromChildOrder(GtkWidget* widget, gpointer = nullptr) {
  if (!GTK_IS_CONTAINER(widget)) return;
  if (GTK_IS_FIXED(widget) || GTK_IS_LAYOUT(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));  // in the order added
    // GTK 3.24 marks focus chains deprecated (GTK 4 has none) but still
    // honours them.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(widget), children);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(children);
  }
  gtk_container_forall(GTK_CONTAINER(widget), SetFocusChainsFromChildOrder, nullptr);
}

// The title bar's close button takes the same path as Close(); the window
// itself is never destroyed by it.
gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer form) {
  static_cast<TForm*>(form)->Close();
  return TRUE;
}

// Widgets are known by their ids: to the style (a widget path or a CSS #id)
// and to assistive technology. A text box inside a group box is known to
// assistive technology by the group's caption, which labels it on screen.
void NameWidgets(GtkBuilder* builder) {
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* item = objects; item != nullptr; item = item->next) {
    if (!GTK_IS_WIDGET(item->data)) continue;
    GtkWidget* widget = GTK_WIDGET(item->data);
    const char* id = gtk_buildable_get_name(GTK_BUILDABLE(widget));
    gtk_widget_set_name(widget, id);
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    atk_object_set_accessible_id(accessible, id);
    if (!GTK_IS_ENTRY(widget)) continue;
    for (GtkWidget* up = gtk_widget_get_parent(widget); up != nullptr;
         up = gtk_widget_get_parent(up)) {
      if (!GTK_IS_FRAME(up)) continue;
      const gchar* caption = gtk_frame_get_label(GTK_FRAME(up));
      if (caption != nullptr) atk_object_set_name(accessible, caption);
      break;
    }
  }
  g_slist_free(objects);
}

}  // namespace

void ConnectHandlers(GtkBuilder* builder, const std::string& context, const THandlerTable& table,
                     const TFailureReport& report) {
  ConnectContext c{&context, &table, &report, {}};
  gtk_builder_connect_signals_full(builder, ConnectOne, &c);
  if (!c.failure.empty()) throw std::runtime_error(c.failure);
}

void TForm::Create(TFormEvents events) {
  events_ = std::move(events);
  Load();
}

void TForm::LoadDescription(const std::string& className, const char* windowId) {
  className_ = className;
  builder_.reset(gtk_builder_new());
  GBytesPtr description = LookupResource(FormResource(className, ".ui"));
  if (!description) throw std::runtime_error(className + ": no stored form description");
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
  NameWidgets(builder_.get());
  SetFocusChainsFromChildOrder(window_.get());
  ReportDropDownFocus(window_.get());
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
  vazivirire1::ConnectHandlers(builder_.get(), className_, table, events_.report);
}

void TForm::Show() { gtk_widget_show(window_.get()); }

void TForm::Close() {
  if (events_.close) events_.close();
}

void TForm::FocusFirstControl() {
  if (startFocus_ != nullptr) return gtk_widget_grab_focus(startFocus_);
  gtk_window_set_focus(Window(), nullptr);
  gtk_widget_child_focus(window_.get(), GTK_DIR_TAB_FORWARD);
}

}  // namespace vazivirire1
