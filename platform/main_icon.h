#pragma once
// The application icon "MAINICON": one square RGBA image per size, stored
// as bare pixels in the program's resources.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

#include "platform/gobject_ptr.h"

namespace vazivirire1 {

// Every image of the icon, largest first. Throws std::runtime_error when the
// icon is not stored or an image is not what its name says.
std::vector<GObjectPtr<GdkPixbuf>> LoadMainIcon();

// Makes images the icon of every window without one of its own once the
// first window is on screen, so that the window manager's reading of some
// 350 KB of pixels does not hold up its appearance.
void SetDefaultIconOnceShown(std::vector<GObjectPtr<GdkPixbuf>> images);

}  // namespace vazivirire1
