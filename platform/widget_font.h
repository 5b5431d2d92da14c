#pragma once
// Gives a window and every widget inside it one font.

#include <gtk/gtk.h>

#include "platform/font_object.h"

namespace vazivirire1 {

void ApplyFont(GtkWidget* root, const TFontSetting& font);

}  // namespace vazivirire1
