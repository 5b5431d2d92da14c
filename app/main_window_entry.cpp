// The main window's start and end, the entry of the window library that the
// program runs when it is started without a subcommand.

#include <cstdio>
#include <exception>
#include <type_traits>

#include "app/window_entries.h"
#include "platform/application.h"
#include "platform/widget_set.h"
#include "window/conv_form.h"

extern "C" __attribute__((visibility("default"))) int vzv_run_main_window(
    int argc, char** argv, vazivirire1::app::CommandLineRunner command_line) {
  using namespace vazivirire1;
  // What GTK does not take is the command line's: an unknown option is a
  // usage error there, not a window.
  ParseWidgetSetOptions(argc, argv);
  if (argc > 1) return command_line(argc, argv);
  try {
    InitializeWidgetSet(argc, argv);
    // Every form class has its stored description: creating one without it
    // fails before any window shows (RequireDerivedFormResource holds).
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

// The entry has the type the program looks it up as.
static_assert(std::is_same_v<decltype(&vzv_run_main_window), vazivirire1::app::MainWindowEntry>);
