#pragma once
// The program's windows live in a library of their own (gui.so, in the
// program's private library folder), opened only when a window is wanted, so
// that the command line loads no GTK, GDK or X11 library. Each window is one
// entry of that library, declared here for both sides: the library defines
// it under its name, the program looks it up by that name.

#include "chart/sky_figures.h"
#include "video/video_encoder.h"

namespace vazivirire1::app {

// Runs a command line that is not the window's; returns its exit status.
using CommandLineRunner = int (*)(int argc, const char* const* argv);

// The main window: takes GTK's own options out of the arguments; with any
// left, they are the command line's (command_line runs them); otherwise the
// window runs until it is closed. Returns the exit status.
using MainWindowEntry = int (*)(int argc, char** argv, CommandLineRunner command_line);
inline constexpr const char* MainWindowEntryName = "vzv_run_main_window";

// The sky viewer of "view": runs until it is closed; returns the exit status.
using SkyViewerEntry = int (*)(const chart::SkyRequest& request, video::VideoLibrary videoLibrary);
inline constexpr const char* SkyViewerEntryName = "vzv_open_sky_viewer";

}  // namespace vazivirire1::app
