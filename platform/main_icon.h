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

// Makes images the icon of every window that has none of its own, once the
// first window is on screen: handing the window manager the icon (some
// 350 KB of pixels, which it reads) then no longer holds up the first
// window's appearance. Windows shown later have it from the start.
void SetDefaultIconOnceShown(std::vector<GObjectPtr<GdkPixbuf>> images);

}  // namespace vazivirire1
