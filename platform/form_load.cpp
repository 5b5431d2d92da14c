// Building a form from its stored description.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/control_factory.h"
#include "platform/edit.h"
#include "platform/focus_chain.h"
#include "platform/font_object.h"
#include "platform/form.h"
#include "platform/form_signals.h"
#include "platform/resources.h"
#include "platform/text_box_names.h"
#include "platform/widget_font.h"

namespace vazivirire1 {
namespace {

[[noreturn]] void Fail(const TFormClass& formClass, const std::string& what) {
  throw std::runtime_error(std::string(formClass.name) + ": " + what);
}

GObjectPtr<GtkBuilder> ParseDescription(const TFormClass& formClass, GBytes* description) {
  FontObjectType();  // the description may name the font class
  GObjectPtr<GtkBuilder> builder(gtk_builder_new());
  gsize size = 0;
  const auto* text = static_cast<const gchar*>(g_bytes_get_data(description, &size));
  GError* error = nullptr;
  if (!gtk_builder_add_from_string(builder.get(), text, size, &error)) {
    // The error is owned before Fail throws, so unwinding frees it once its message has been
    // copied into the exception.
    GErrorPtr owned(error);
    Fail(formClass, std::string("bad form description: ") + owned->message);
  }
  return builder;
}

// The description's one top-level window.
GtkWidget* FindWindow(const TFormClass& formClass, GtkBuilder* builder) {
  // Borrowed from the builder, with no reference added. With two windows this holds the later one,
  // but the count of 2 then fails; with none it stays null and the count of 0 fails, so a null
  // window is not returned.
  GtkWidget* window = nullptr;
  int count = 0;
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* item = objects; item != nullptr; item = item->next) {
    if (GTK_IS_WINDOW(item->data)) {
      window = GTK_WIDGET(item->data);
      ++count;
    }
  }
  // Only the list belongs to the caller, not the objects in it. It is freed before the check
  // because Fail throws.
  g_slist_free(objects);
  if (count != 1) Fail(formClass, "the form description must hold exactly one window");
  return window;
}

}  // namespace

// The order carries the binding: control objects are made first, then the published fields are
// pointed at them, and only then are handlers connected, so a handler cannot run from these
// connections while a published field is still unbound. The builder is local and is released on
// return.
void TForm::Load(const TFormClass& formClass) {
  GBytesPtr description = LookupResource(FormDescriptionResource(formClass.name));
  if (!description) {
    // A missing description is an error only for a class other than TForm itself, told apart by
    // the address of its class record, and only while RequireDerivedFormResource is set. Otherwise
    // the form starts empty.
    if (RequireDerivedFormResource && &formClass != &TForm::FormClass()) {
      Fail(formClass, "no stored form description");
    }
    LoadEmpty();
    return;
  }
  GObjectPtr<GtkBuilder> builder = ParseDescription(formClass, description.get());
  GtkWidget* window = FindWindow(formClass, builder.get());
  TakeWindow(window);
  const char* windowName = gtk_buildable_get_name(GTK_BUILDABLE(window));
  gtk_widget_set_name(window, windowName);
  atk_object_set_accessible_id(gtk_widget_get_accessible(window), windowName);

  // One control object for every control the description creates.
  GSList* objects = gtk_builder_get_objects(builder.get());
  for (GSList* item = objects; item != nullptr; item = item->next) {
    // The builder also lists objects that are not widgets, such as the font object; they get no
    // control.
    if (!GTK_IS_WIDGET(item->data)) continue;
    const char* name = gtk_buildable_get_name(GTK_BUILDABLE(item->data));
    // A null result means that the widget gets no entry in components_.
    if (auto control = CreateControl(G_OBJECT(item->data), name))
      components_.push_back(std::move(control));
  }
  g_slist_free(objects);

  for (const auto& field : formClass.fields) {
    TControl* control = FindComponent(field.name);
    if (control == nullptr)
      Fail(formClass, std::string("no control ") + field.name + " in the description");
    // bind stores the pointer only if its dynamic_cast succeeds, so a control of the wrong class
    // ends the load instead of leaving a mistyped field.
    if (!field.bind(*this, *control))
      Fail(formClass, std::string(field.name) + " is of another class");
  }
  ConnectHandlers(builder.get(), *this, formClass);

  if (auto font = FindFontSetting(builder.get())) ApplyFont(window, *font);
  SetFocusChainsFromChildOrder(window);
  for (const auto& component : components_) {
    if (dynamic_cast<TEdit*>(component.get()) != nullptr)
      NameTextBoxAfterGroup(component->Widget());
  }
}

}  // namespace vazivirire1
