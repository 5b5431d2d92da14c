#pragma once
// A form class for tests: it loads the real stored description of the main
// window (or whatever load says) but binds handlers of the test's own.

#include <functional>
#include <string>

#include "platform/form.h"

namespace vazivirire1 {

class TProbeForm : public TForm {
 public:
  using TForm::ConnectHandlers;
  using TForm::LoadDescription;
  using TForm::Require;

  // What Load does; the main window's description without handlers unless
  // a test says otherwise.
  static inline std::function<void(TProbeForm&)> load;

  void LoadMainWindow() { LoadDescription("TConvForm", "ConvForm"); }

 protected:
  void Load() override {
    if (load)
      load(*this);
    else
      LoadMainWindow();
  }
};

}  // namespace vazivirire1
