/*
 * Picks a wrapper class by testing the object's GTK type. The tests also match derived types, so a
 * GtkToggleButton becomes a TBitBtn, and an object that matches none yields nullptr.
 */
#include "platform/control_factory.h"

#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/group_box.h"
#include "platform/label.h"

namespace vazivirire1 {

std::unique_ptr<TControl> CreateControl(GObject* object, const std::string& name) {
  if (GTK_IS_BUTTON(object)) return std::make_unique<TBitBtn>(GTK_BUTTON(object), name);
  if (GTK_IS_ENTRY(object)) return std::make_unique<TEdit>(GTK_ENTRY(object), name);
  if (GTK_IS_LABEL(object)) return std::make_unique<TLabel>(GTK_LABEL(object), name);
  if (GTK_IS_FRAME(object)) return std::make_unique<TGroupBox>(GTK_FRAME(object), name);
  return nullptr;
}

}  // namespace vazivirire1
