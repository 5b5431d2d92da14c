// The standard error report, driven by a timer that answers the dialog from
// inside its modal loop.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/quoting_failure.h"
#include "platform/application.h"
#include "probe_form.h"

namespace vazivirire1 {
namespace {

// The expected text is the message, a full stop and this advice, so "Disk full" is awaited as
// "Disk full." followed by these lines.
const std::string kAdvice =
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";

// Holds copies instead of widget pointers, so a test can examine them after the click has
// returned. The type starts as GTK_MESSAGE_OTHER, so one that was not read cannot pass for an
// error.
struct SeenReport {
  bool shown = false;
  std::string text;
  std::string title;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  bool modal = false;
  bool okIsDefault = false;
  bool icon = false;
};

// Whether a visible image, not one of a button, is inside widget: the icon
// of the message type.
bool ShowsIcon(GtkWidget* widget) {
  // Ends the search of this branch, so an image inside a hidden container does not count either.
  if (GTK_IS_BUTTON(widget) || !gtk_widget_get_visible(widget)) return false;
  if (GTK_IS_IMAGE(widget)) return true;
  bool found = false;
  if (GTK_IS_CONTAINER(widget)) {
    // forall also visits a container's internal children, which foreach would pass over. The
    // lambda must not capture, as it serves as a C callback; the result travels through the data
    // pointer.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) { *static_cast<bool*>(data) |= ShowsIcon(child); },
        &found);
  }
  return found;
}

// Waits for the report's dialog, notes what it shows, then answers it.
class ReportAnswer {
 public:
  // Must be created before the failing click, which does not return until the dialog is answered.
  // The timer keeps this pointer, so the object has to stay in place until Poll has found a
  // dialog.
  explicit ReportAnswer(std::function<void(GtkDialog*)> answer) : answer_(std::move(answer)) {
    g_timeout_add(20, &ReportAnswer::Poll, this);
  }
  const SeenReport& seen() const { return seen_; }

 private:
  static gboolean Poll(gpointer data) {
    auto* self = static_cast<ReportAnswer*>(data);
    GtkDialog* dialog = FindReport();
    // TRUE keeps the timer running for another look in 20 ms; the FALSE at the end removes it, so
    // one object answers one report.
    if (dialog == nullptr) return TRUE;
    SeenReport& seen = self->seen_;
    seen.shown = true;
    gchar* text = nullptr;
    // The string property comes back as a newly allocated copy, which g_free releases below; the
    // enum is written straight into the field.
    g_object_get(dialog, "text", &text, "message-type", &seen.type, nullptr);
    seen.text = text != nullptr ? text : "";
    g_free(text);
    seen.title = gtk_window_get_title(GTK_WINDOW(dialog));
    seen.modal = gtk_window_get_modal(GTK_WINDOW(dialog));
    GtkWidget* ok = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_OK);
    seen.okIsDefault = ok != nullptr && gtk_widget_has_default(ok);
    seen.icon = ShowsIcon(GTK_WIDGET(dialog));
    // Comes last, because the answer may close the dialog or end the process, after which nothing
    // could be noted.
    self->answer_(dialog);
    return FALSE;
  }

  static GtkDialog* FindReport() {
    GtkDialog* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
      if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
        found = GTK_DIALOG(item->data);
      }
    }
    // The caller owns only the list, not the windows in it, so just the list is freed.
    g_list_free(windows);
    return found;
  }

  std::function<void(GtkDialog*)> answer_;
  SeenReport seen_;
};

// The main window's description, whose Convert button fails as a test says.
class ErrorReport : public testing::Test {
 protected:
  void SetUp() override {
    // The hook is static and captures this fixture, so TearDown clears it; otherwise it would
    // outlive the object it points to.
    TProbeForm::load = [this](TProbeForm& form) {
      form.LoadMainWindow();
      form.ConnectHandlers({{"BitBtn1Click",
                             [this](GtkWidget*) {
                               // Counted before the throw, so failing clicks are included.
                               ++clicks_;
                               if (!failure_) return;
                               if (quoting_) throw QuotingFailure(*failure_);
                               throw std::runtime_error(*failure_);
                             }},
                            {"BitBtn2Click", [](GtkWidget*) {}},
                            {"FormShow", [](GtkWidget*) {}}});
    };
    Application.CreateForm(form_);
    form_->Show();
  }
  void TearDown() override {
    Application.DestroyForms();
    TProbeForm::load = nullptr;
  }

  // The signal runs the handler synchronously, so the call returns only after a failure has been
  // reported and answered.
  void Click() { gtk_button_clicked(GTK_BUTTON(form_->Require("BitBtn1", GTK_TYPE_BUTTON))); }
  void ClickFailing(const std::string& message) {
    failure_ = message;
    Click();
  }

  TProbeForm* form_ = nullptr;
  std::optional<std::string> failure_;  // the click throws this when set
  bool quoting_ = false;                // as a failure that quotes a file
  int clicks_ = 0;
};

TEST_F(ErrorReport, FailureInHandlerIsShownAndOkReturnsToTheWindow) {
  ReportAnswer answer([](GtkDialog* dialog) { gtk_dialog_response(dialog, GTK_RESPONSE_OK); });
  ClickFailing("Disk full");
  const SeenReport& seen = answer.seen();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, "Disk full." + kAdvice);
  EXPECT_EQ(seen.title, "platform_tests");
  EXPECT_EQ(seen.title, Application.Title());
  EXPECT_EQ(seen.type, GTK_MESSAGE_ERROR);
  EXPECT_TRUE(seen.modal);
  EXPECT_TRUE(seen.okIsDefault);
  EXPECT_TRUE(seen.icon);

  // With no failure set the handler returns normally. A count of 2 shows that the window still
  // takes clicks after the report.
  failure_.reset();
  Click();
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ErrorReport, BytesThatAreNoUtf8ShowAsReplacementCharacters) {
  ReportAnswer answer([](GtkDialog* dialog) { gtk_dialog_response(dialog, GTK_RESPONSE_OK); });
  // Neither \xff nor \xfe can occur in UTF-8, so each becomes its own U+FFFD, the bytes ef bf bd.
  // The valid pair c3 a9 passes unchanged.
  ClickFailing("hrn \xff\xfe caf\xc3\xa9");
  ASSERT_TRUE(answer.seen().shown);
  EXPECT_EQ(answer.seen().text, "hrn \xef\xbf\xbd\xef\xbf\xbd caf\xc3\xa9." + kAdvice);
}

// A message may quote a line that holds NUL bytes: it is shown in full.
TEST_F(ErrorReport, NulBytesShowAsReplacementCharacters) {
  ReportAnswer answer([](GtkDialog* dialog) { gtk_dialog_response(dialog, GTK_RESPONSE_OK); });
  // A message read through what() as a C string would end at the first NUL, so this test throws a
  // QuotingFailure instead of a runtime_error.
  quoting_ = true;
  // The explicit length keeps both NUL bytes: six characters, a NUL, three characters and a final
  // NUL make 11. Without it the string would be just "hrn 12".
  ClickFailing(std::string("hrn 12\0 34\0", 11));
  ASSERT_TRUE(answer.seen().shown);
  EXPECT_EQ(answer.seen().text, "hrn 12\xef\xbf\xbd 34\xef\xbf\xbd." + kAdvice);
}

TEST_F(ErrorReport, CancelOrEscapeEndsTheProgramWithStatusZero) {
  // The block runs in a child process, so ending the program leaves this test process alive.
  // Status 3 marks a click that returned, which tells it apart from the expected 0.
  EXPECT_EXIT(
      {
        ReportAnswer answer(
            [](GtkDialog* dialog) { gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL); });
        ClickFailing("Cancel me");
        std::exit(3);  // not reached when Cancel ends the program
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        ReportAnswer answer([](GtkDialog* dialog) { g_signal_emit_by_name(dialog, "close"); });
        ClickFailing("Escape me");
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(ErrorReport, FailureWhileAReportIsUpEndsTheProgramAtOnce) {
  EXPECT_EXIT(
      {
        ReportAnswer answer([](GtkDialog*) { Application.HandleException("second failure"); });
        ClickFailing("first failure");
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vazivirire1
