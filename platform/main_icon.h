#pragma once
// The application icon "MAINICON": one square RGBA image per size, stored
// as PNG files in the program's resources.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

#include "platform/gobject_ptr.h"

namespace vazivirire1 {

// Every image of the icon, largest first. Throws std::runtime_error when the
// icon is not stored or an image does not decode.
std::vector<GObjectPtr<GdkPixbuf>> LoadMainIcon();

}  // namespace vazivirire1
