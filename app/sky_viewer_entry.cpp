// The sky viewer's entry in the window library, for "constellation-lines
// view".

#include <type_traits>

#include "app/window_entries.h"
#include "viewer/sky_viewer.h"

extern "C" __attribute__((visibility("default"))) int vzv_open_sky_viewer(
    const vazivirire1::chart::SkyRequest& request, vazivirire1::video::VideoLibrary videoLibrary) {
  return vazivirire1::viewer::OpenSkyViewer(request, videoLibrary);
}

// The entry has the type the program looks it up as.
static_assert(std::is_same_v<decltype(&vzv_open_sky_viewer), vazivirire1::app::SkyViewerEntry>);
