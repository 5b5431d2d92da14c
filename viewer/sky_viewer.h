#pragma once
// The sky viewer's window: the chart of the figures at an epoch that is
// typed, slid or played, on the whole sky or around chosen constellations.

#include "chart/sky_figures.h"
#include "video/video_encoder.h"

namespace vazivirire1::viewer {

// Opens the display and the window for the request (its figure file, form,
// catalogue, first epoch and constellations) and runs until the window is
// closed: status 0, or 1 without a display (the message on stderr). Its
// recordings are encoded by the video library that videoLibrary opens.
int OpenSkyViewer(const chart::SkyRequest& request, video::VideoLibrary videoLibrary);

}  // namespace vazivirire1::viewer
