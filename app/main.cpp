// Program start and end: a subcommand runs the command line, which loads no
// GTK; otherwise the main window. The windows (the main window, and the sky
// viewer of "view") come from the window library, opened only for them, and
// a video's encoder from the video library, opened only for a video.

#include <cstdio>
#include <exception>

#include "app/window_entries.h"
#include "app/window_library.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/video_time_lapse.h"
#include "cli/view_command.h"
#include "video/video_encoder.h"

namespace {

using namespace vazivirire1;

// The window library's entry named name, or nullptr with the message on
// stderr.
template <class Entry>
Entry EntryOrNull(const char* name) {
  try {
    return app::FindWindowEntry<Entry>(name);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", cli::ProgramName, failure.what());
    return nullptr;
  }
}

video::OpenVideoEntry OpenVideoLibrary() {
  return reinterpret_cast<video::OpenVideoEntry>(app::VideoEntry(video::OpenVideoEntryName));
}

int OpenSkyViewer(const chart::SkyRequest& request) {
  const auto open = EntryOrNull<app::SkyViewerEntry>(app::SkyViewerEntryName);
  return open != nullptr ? open(request, &OpenVideoLibrary) : cli::ExitFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  cli::SetViewerOpener(&OpenSkyViewer);
  cli::SetVideoLibrary(&OpenVideoLibrary);
  if (cli::IsCommandLine(argc, argv)) return cli::RunCommandLine(argc, argv);
  const auto run = EntryOrNull<app::MainWindowEntry>(app::MainWindowEntryName);
  return run != nullptr ? run(argc, argv, &cli::RunCommandLine) : cli::ExitFailed;
}
