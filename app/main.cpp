// Program start and end: one main window, shown until it is closed.

#include <cstdio>
#include <exception>

#include "platform/application.h"
#include "platform/widget_set.h"
#include "window/conv_form.h"

int main(int argc, char* argv[]) {
  using namespace vazivirire1;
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
