#include "platform/application.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/error_report.h"
#include "platform/icon_group.h"
#include "platform/resources.h"

namespace vazivirire1 {

TApplication Application;

namespace {

void SetApplicationIcon() {
  GBytesPtr group = LookupResource(MainIconResource);
  if (!group)
    throw std::runtime_error("The application icon MAINICON is not stored in the program");
  gsize size = 0;
  const auto* data = static_cast<const unsigned char*>(g_bytes_get_data(group.get(), &size));
  std::vector<GdkPixbuf*> images = DecodeIconGroup(data, size);
  GList* list = nullptr;
  for (GdkPixbuf* image : images) list = g_list_append(list, image);
  gtk_window_set_default_icon_list(list);  // takes its own references
  g_list_free(list);
  for (GdkPixbuf* image : images) g_object_unref(image);
}

// Ends the program without running any more of it.
[[noreturn]] void EndAtOnce() {
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  screen_ = gdk_screen_get_default();
  if (screen_ == nullptr) throw std::runtime_error("No screen: the widget set is not open");
  SetApplicationIcon();
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  mainForm_->FocusFirstControl();
  while (!terminated_) gtk_main_iteration_do(TRUE);
}

void TApplication::ProcessMessages() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void TApplication::HandleException(const std::string& message) noexcept {
  if (reporting_) EndAtOnce();
  reporting_ = true;
  GtkWindow* parent = mainForm_ != nullptr ? mainForm_->Window() : nullptr;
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
  if (dot != std::string::npos && dot > 0) title.erase(dot);
  return title;
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

}  // namespace vazivirire1
