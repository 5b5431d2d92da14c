#pragma once
// The font of a form description, stored as an object of its own:
//   <object class="VzvFont" id="Font">
//     <property name="name">...</property> <property name="height">-11</property>
//   </object>
// height is in pixels: negative gives the character height, positive the cell
// height, 0 keeps the theme's size.

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace vazivirire1 {

struct TFontSetting {
  std::string name;
  int height = 0;
};

// Registers the object class, so that a description can name it.
GType FontObjectType();

// The font that the description holds, if any.
std::optional<TFontSetting> FindFontSetting(GtkBuilder* builder);

}  // namespace vazivirire1
