#pragma once
// The application object: sets up the program's windowing, creates its main
// window from its stored description, runs the event loop and reports
// failures that escape event handlers.

#include <memory>
#include <string>
#include <type_traits>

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

  // Creates the main form, of class Form, from its description into
  // reference. The application owns it.
  template <class Form>
  void CreateForm(Form*& reference);

  // Shows the main form centred, focuses its first control, and dispatches
  // events until termination is requested.
  void Run();
  // The loop ends as soon as control returns to it.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // The pending-events pump: handles every waiting event and returns
  // without waiting for new ones. The caller's floating-point status flags
  // stay as they were.
  void ProcessMessages();

  // For the life of this object (a conversion run, which pumps after every
  // line) the pump is cheap when nothing is pending: a thread of its own
  // watches what the main loop watched when it last found nothing, and a
  // call only reads the flag that thread raises. An event is handled at the
  // first call after the thread has seen it. The code between two pumps then
  // calls GTK only to read, or announces what it changed with
  // ExpectPendingEvents. The thread ends with the object.
  class PumpingRun {
   public:
    PumpingRun();
    ~PumpingRun();
    PumpingRun(const PumpingRun&) = delete;
    PumpingRun& operator=(const PumpingRun&) = delete;
  };

  // Tells the pump that GTK calls made outside it may have queued work (a
  // redraw, a resize), so that its next call runs the main loop in full.
  void ExpectPendingEvents();

  // The standard error report for a failure that escaped an event handler.
  // Returns after OK; ends the program with status 0 on anything else, and
  // at once when a failure arrives while a report is up.
  void HandleException(const std::string& message) noexcept;

  TForm* MainForm() const { return mainForm_.get(); }
  // The executable's file name without directory and extension.
  std::string Title() const;

  // Destroys the main form, and the termination request with it.
  void DestroyForms();

 private:
  void TakeForm(std::unique_ptr<TForm> form);

  bool terminated_ = false;
  bool reporting_ = false;
  std::unique_ptr<TForm> mainForm_;
};

extern TApplication Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
  static_assert(std::is_base_of_v<TForm, Form>, "a form class derives from TForm");
  auto form = std::make_unique<Form>();
  static_cast<TForm&>(*form).Load();
  reference = form.get();
  TakeForm(std::move(form));
}

}  // namespace vazivirire1
