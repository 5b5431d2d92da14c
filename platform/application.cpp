/*
 * Owns the main form and runs the GTK loop until a flag, set through the callbacks given to the
 * form, asks it to stop. Failures reported by the form go to a modal dialog, whose answer decides
 * between carrying on and ending the process.
 */
#include "platform/application.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/error_report.h"
#include "platform/main_icon.h"

namespace vazivirire1 {

TApplication Application;

namespace {

// Ends the program without running any more of it.
[[noreturn]] void EndAtOnce() {
  // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
  // written first.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  if (gdk_screen_get_default() == nullptr)
    throw std::runtime_error("No screen: the widget set is not open");
  SetDefaultIconOnceShown(LoadMainIcon());
}

TFormEvents TApplication::FormEvents() {
  return {[this] { Terminate(); },
          [this](const std::string& message) { HandleException(message); }};
}

void TApplication::TakeForm(std::unique_ptr<TForm> form) {
  if (mainForm_) throw std::logic_error("the program has one main form only");
  mainForm_ = std::move(form);
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->Show();
  mainForm_->FocusFirstControl();
  while (!terminated_) gtk_main_iteration_do(TRUE);
}

void TApplication::HandleException(const std::string& message) noexcept {
  // The dialog runs a nested event loop, so another handler can fail while it is up; that second
  // failure ends the program instead of stacking dialogs.
  if (reporting_) EndAtOnce();
  reporting_ = true;
  GtkWindow* parent = mainForm_ ? mainForm_->Window() : nullptr;
  const bool ok = RunErrorReport(parent, Title(), ErrorReportText(message));
  reporting_ = false;
  if (!ok) EndAtOnce();
}

std::string TApplication::Title() const {
  const gchar* program = g_get_prgname();
  std::string title = program != nullptr ? program : "";
  const auto slash = title.find_last_of('/');
  if (slash != std::string::npos) title.erase(0, slash + 1);
  const auto dot = title.find_last_of('.');
  // "/opt/demo.bin" gives "demo"; a leading dot is kept, so ".demo" stays whole.
  if (dot != std::string::npos && dot > 0) title.erase(dot);
  return title;
}

void TApplication::DestroyForms() {
  mainForm_.reset();
  terminated_ = false;
}

}  // namespace vazivirire1
