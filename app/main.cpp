// Program start and end: a subcommand runs the command line without GTK;
// otherwise one main window, shown until it is closed.

#include <cstdio>
#include <exception>

#include "cli/command_line.h"
#include "cli/view_command.h"
#include "platform/application.h"
#include "platform/widget_set.h"
#include "viewer/sky_viewer.h"
#include "window/conv_form.h"

int main(int argc, char* argv[]) {
  using namespace vazivirire1;
  cli::SetViewerOpener(&viewer::OpenSkyViewer);
  if (cli::IsCommandLine(argc, argv)) return cli::RunCommandLine(argc, argv);
  // What GTK does not take is the command line's: an unknown option is a
  // usage error there, not a window.
  ParseWidgetSetOptions(argc, argv);
  if (argc > 1) return cli::RunCommandLine(argc, argv);
  try {
    InitializeWidgetSet(argc, argv);
    RequireDerivedFormResource = true;
    Application.Initialize();
    Application.CreateForm(ConvForm);
    Application.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", Application.Title().c_str(), failure.what());
    return 1;
  }
  Application.DestroyForms();
  ConvForm = nullptr;
  return 0;
}
