#pragma once
// The application object: sets up the program's windowing, creates its main
// window from its stored description, runs the event loop, pumps pending
// events during a run and reports failures that escape event handlers.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/form.h"

namespace vazivirire1 {

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Completes the set-up once the widget set is open: the screen and the
  // application icon "MAINICON" at all its sizes.
  void Initialize();

  // Creates the main form, of class Form (made from arguments), from its
  // description into reference. The application owns it; its handlers'
  // failures come to HandleException, and closing it requests termination.
  template <class Form, class... Arguments>
  void CreateForm(Form*& reference, Arguments&&... arguments);

  // Shows the main form centred, focuses its first control, and dispatches
  // events until termination is requested.
  void Run();
  // The loop ends as soon as control returns to it.
  void Terminate() { terminated_ = true; }

  // The pending-events pump: handles every waiting event and returns
  // without waiting for new ones. The caller's floating-point status flags
  // stay as they were.
  void ProcessMessages();

  // For the life of this object (a conversion run, which pumps after every
  // line) a call of the pump only reads the clock, unless work was announced
  // or 5 ms have passed since the main loop last ran: an event waits at most
  // that long.
  class PumpingRun {
   public:
    PumpingRun();
    ~PumpingRun();
    PumpingRun(const PumpingRun&) = delete;
    PumpingRun& operator=(const PumpingRun&) = delete;
  };

  // Tells the pump that GTK calls made outside it may have queued work (a
  // redraw, a resize), so that its next call runs the main loop.
  void ExpectPendingEvents();

  // The standard error report of a failure that escaped an event handler:
  // returns after OK; else, or for a failure while a report is up, exits 0.
  void HandleException(const std::string& message) noexcept;

  // The executable's file name without directory and extension.
  std::string Title() const;

  // Destroys the main form, and the termination request with it.
  void DestroyForms();

 private:
  TFormEvents FormEvents();
  void TakeForm(std::unique_ptr<TForm> form);

  bool terminated_ = false;
  bool reporting_ = false;
  std::unique_ptr<TForm> mainForm_;
};

extern TApplication Application;

template <class Form, class... Arguments>
void TApplication::CreateForm(Form*& reference, Arguments&&... arguments) {
  static_assert(std::is_base_of_v<TForm, Form>, "a form class derives from TForm");
  auto form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
  static_cast<TForm&>(*form).Create(FormEvents());
  reference = form.get();
  TakeForm(std::move(form));
}

}  // namespace vazivirire1
