#pragma once
// Makes the control class that stands for a widget of a form description.

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/control.h"

namespace vazivirire1 {

// nullptr for objects that are no control (layout containers, settings).
std::unique_ptr<TControl> CreateControl(GObject* object, const std::string& name);

}  // namespace vazivirire1
