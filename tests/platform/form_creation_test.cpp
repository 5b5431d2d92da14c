// Creating the main window from its stored description: controls and
// handlers bound by id and name, style, hints, tab order, and descriptions
// that do not fit their class.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/gobject_ptr.h"
#include "probe_form.h"
#include "window/conv_form.h"

namespace vazivirire1 {
namespace {

class FormCreation : public testing::Test {
 protected:
  void TearDown() override {
    Application.DestroyForms();
    TProbeForm::load = nullptr;
  }
};

std::string FontOf(GtkWidget* widget) {
  PangoContext* context = gtk_widget_get_pango_context(widget);
  const PangoFontDescription* font = pango_context_get_font_description(context);
  std::string size = std::to_string(pango_font_description_get_size(font) / PANGO_SCALE) +
                     (pango_font_description_get_size_is_absolute(font) ? "px" : "pt");
#if GTK_CHECK_VERSION(3, 0, 0)
  // GTK 3 keeps a CSS size in px as points, at the resolution that it then
  // renders with: the height in pixels is what reaches the screen.
  if (!pango_font_description_get_size_is_absolute(font)) {
    const double pixels = pango_font_description_get_size(font) *
                          pango_cairo_context_get_resolution(context) / (72.0 * PANGO_SCALE);
    size = std::to_string(std::lround(pixels)) + "px";
  }
#endif
  return std::string(pango_font_description_get_family(font)) + " " + size;
}

// The first label inside widget, the internal ones included.
GtkWidget* FirstLabel(GtkWidget* widget) {
  if (GTK_IS_LABEL(widget)) return widget;
  GtkWidget* found = nullptr;
  if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
          auto& result = *static_cast<GtkWidget**>(data);
          if (result == nullptr) result = FirstLabel(child);
        },
        &found);
  }
  return found;
}

std::string Tooltip(GtkWidget* widget) {
  gchar* text = gtk_widget_get_tooltip_text(widget);
  std::string hint = text ? text : "";
  g_free(text);
  return hint;
}

// Shows the form and waits until it has the keyboard focus of the display
// (there is no window manager to give it).
void ShowActive(TForm& form) {
  form.Show();
  gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(form.Window())), GDK_CURRENT_TIME);
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!gtk_window_is_active(form.Window()) && g_get_monotonic_time() < deadline) {
    Application.ProcessMessages();
    g_usleep(1000);
  }
  ASSERT_TRUE(gtk_window_is_active(form.Window()));
}

// The message of the failure that creating a form of class Form raises.
template <class Form>
std::string CreationFailure() {
  Form* form = nullptr;
  try {
    Application.CreateForm(form);
  } catch (const std::exception& failure) {
    EXPECT_EQ(form, nullptr);
    return failure.what();
  }
  return "";
}

// Whether the application holds a main form: it refuses a second one.
bool HoldsAMainForm() {
  TConvForm* second = nullptr;
  try {
    Application.CreateForm(second);
  } catch (const std::logic_error&) {
    return true;
  }
  Application.DestroyForms();
  return false;
}

GtkWidget* W(void* widget) { return GTK_WIDGET(widget); }

TEST_F(FormCreation, BindsControlsAndHandlersOfTheMainWindow) {
  TConvForm* form = nullptr;
  Application.CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(HoldsAMainForm());
  EXPECT_STREQ(gtk_window_get_title(form->Window()), "Constellation Figures");
  EXPECT_STREQ(gtk_widget_get_name(W(form->Window())), "ConvForm");

  EXPECT_STREQ(gtk_button_get_label(form->BitBtn1), "Convert");
  EXPECT_STREQ(gtk_button_get_label(form->BitBtn2), "Close");
  EXPECT_STREQ(gtk_frame_get_label(form->GroupBox1), "Input File");
  EXPECT_STREQ(gtk_frame_get_label(form->GroupBox2), "Output File");
  EXPECT_STREQ(gtk_frame_get_label(form->GroupBox3), "Proper motion for epoch");
  EXPECT_STREQ(gtk_entry_get_text(form->Edit1), "2000");
  EXPECT_STREQ(gtk_label_get_text(form->Label1), "Label1");
  EXPECT_STREQ(gtk_widget_get_name(W(form->FilenameEdit1)), "FilenameEdit1");

  // FormShow runs while the window is being shown.
  gtk_entry_set_text(form->FilenameEdit1, "typed");
  gtk_entry_set_text(form->Edit1, "1950");
  form->Show();
  EXPECT_STREQ(gtk_label_get_text(form->Label1), "");
  EXPECT_STREQ(gtk_entry_get_text(form->FilenameEdit1), "DefaultConstL.txt");
  EXPECT_STREQ(gtk_entry_get_text(form->FilenameEdit2), "DefaultConstL.cln");
  EXPECT_STREQ(gtk_entry_get_text(form->Edit1), "1950");

  // BitBtn2Click requests termination: the loop then ends as soon as it
  // starts (otherwise the suite's time runs out here).
  gtk_button_clicked(form->BitBtn2);
  Application.Run();
}

TEST_F(FormCreation, HandlersGetTheirSenders) {
  int clicks = 0;
  int shows = 0;
  GtkWidget* lastSender = nullptr;
  TProbeForm::load = [&](TProbeForm& form) {
    form.LoadMainWindow();
    form.ConnectHandlers({
        {"BitBtn1Click",
         [&](GtkWidget* Sender) {
           ++clicks;
           lastSender = Sender;
         }},
        {"BitBtn2Click", [](GtkWidget*) {}},
        {"FormShow",
         [&](GtkWidget* Sender) {
           ++shows;
           lastSender = Sender;
         }},
    });
  };
  TProbeForm* form = nullptr;
  Application.CreateForm(form);
  GtkWidget* convert = W(form->Require("BitBtn1", GTK_TYPE_BUTTON));
  gtk_button_clicked(GTK_BUTTON(convert));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lastSender, convert);

  EXPECT_EQ(shows, 0);
  form->Show();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(lastSender, W(form->Window()));
}

TEST_F(FormCreation, HintsAndAccessibleNamesFollowTheDescription) {
  TConvForm* form = nullptr;
  Application.CreateForm(form);
  EXPECT_TRUE(gtk_widget_get_has_tooltip(W(form->BitBtn1)));
  EXPECT_EQ(Tooltip(W(form->BitBtn1)), "Run the convertion program");
  EXPECT_TRUE(gtk_widget_get_has_tooltip(W(form->GroupBox1)));
  EXPECT_FALSE(gtk_widget_get_has_tooltip(W(form->GroupBox3)));
  EXPECT_FALSE(gtk_widget_get_has_tooltip(W(form->Edit1)));
  EXPECT_FALSE(gtk_widget_get_has_tooltip(W(form->Label1)));
  EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(W(form->FilenameEdit1))),
               "Input File");
  EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(W(form->Edit1))),
               "Proper motion for epoch");
  EXPECT_STREQ(atk_object_get_accessible_id(gtk_widget_get_accessible(W(form->BitBtn1))),
               "BitBtn1");
}

// By position the order would be the three text boxes from the top, then
// the two buttons.
TEST_F(FormCreation, TabOrderIsTheOrderOfTheDescription) {
  TConvForm* form = nullptr;
  Application.CreateForm(form);
  ShowActive(*form);
  form->FocusFirstControl();
  GtkWidget* expected[] = {W(form->BitBtn1), W(form->FilenameEdit1), W(form->FilenameEdit2),
                           W(form->BitBtn2), W(form->Edit1),         W(form->BitBtn1)};
  for (GtkWidget* widget : expected) {
    EXPECT_EQ(gtk_window_get_focus(form->Window()), widget) << gtk_widget_get_name(widget);
    g_signal_emit_by_name(form->Window(), "move-focus", GTK_DIR_TAB_FORWARD);
  }
}

TEST_F(FormCreation, EveryControlTakesTheWindowsFontAndOtherWindowsKeepTheDesktops) {
  TConvForm* form = nullptr;
  Application.CreateForm(form);
  ShowActive(*form);
  EXPECT_EQ(FontOf(FirstLabel(W(form->BitBtn1))), "Liberation Sans 11px");
  EXPECT_EQ(FontOf(gtk_frame_get_label_widget(form->GroupBox1)), "Liberation Sans 11px");
  EXPECT_EQ(FontOf(W(form->FilenameEdit1)), "Liberation Sans 11px");
  EXPECT_EQ(FontOf(W(form->Edit1)), "Liberation Sans 11px");
  EXPECT_EQ(FontOf(W(form->Label1)), "Liberation Sans 11px");

  // A message dialog over the window, as the error report makes one, and a
  // label in a window of its own: both in the desktop's font.
  GtkWidget* plain = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* label = gtk_label_new("plain");
  gtk_container_add(GTK_CONTAINER(plain), label);
  gtk_widget_show_all(plain);
  GtkWidget* dialog = gtk_message_dialog_new(form->Window(), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_OK, "report");
  gtk_widget_show(dialog);
  Application.ProcessMessages();
  const std::string desktop = FontOf(label);
  EXPECT_EQ(desktop.find("Liberation Sans"), std::string::npos) << desktop;
  EXPECT_EQ(FontOf(FirstLabel(dialog)), desktop);
  gtk_widget_destroy(dialog);
  gtk_widget_destroy(plain);
}

// A class of its own, with no stored description.
class TUndescribedForm : public TForm {
 protected:
  void Load() override { LoadDescription("TUndescribedForm", "UndescribedForm"); }
};

TEST_F(FormCreation, ClassWithoutDescriptionFails) {
  EXPECT_NE(
      CreationFailure<TUndescribedForm>().find("TUndescribedForm: no stored form description"),
      std::string::npos);
  EXPECT_FALSE(HoldsAMainForm());
}

TEST_F(FormCreation, DescriptionThatDoesNotFitItsClassFails) {
  struct Case {
    const char* name;
    std::function<void(TProbeForm&)> load;
    const char* named;  // the message names it
  };
  const Case cases[] = {
      {"handler not in the table",
       [](TProbeForm& f) {
         f.LoadMainWindow();
         f.ConnectHandlers(
             {{"BitBtn1Click", [](GtkWidget*) {}}, {"BitBtn2Click", [](GtkWidget*) {}}});
       },
       "FormShow"},
      {"no control of that id",
       [](TProbeForm& f) {
         f.LoadMainWindow();
         f.Require("Button2", GTK_TYPE_BUTTON);
       },
       "Button2"},
      {"control of another class",
       [](TProbeForm& f) {
         f.LoadMainWindow();
         f.Require("BitBtn1", GTK_TYPE_ENTRY);
       },
       "BitBtn1"},
      {"no window of that id", [](TProbeForm& f) { f.LoadDescription("TConvForm", "Form1"); },
       "Form1"},
  };
  for (const Case& c : cases) {
    TProbeForm::load = c.load;
    EXPECT_NE(CreationFailure<TProbeForm>().find(c.named), std::string::npos) << c.name;
    EXPECT_FALSE(HoldsAMainForm()) << c.name;
  }
}

// A form made without the application: its handlers' failures and its
// closing, by Close or by the title bar, go to what the program gave it.
TEST(FormEvents, FailuresAndClosingGoWhereTheProgramSays) {
  std::vector<std::string> reports;
  int closes = 0;
  TProbeForm::load = [](TProbeForm& f) {
    f.LoadMainWindow();
    f.ConnectHandlers({{"BitBtn1Click", [](GtkWidget*) { throw std::runtime_error("Disk full"); }},
                       {"BitBtn2Click", [](GtkWidget*) { throw 42; }},
                       {"FormShow", [](GtkWidget*) {}}});
  };
  {
    TProbeForm form;
    form.Create({[&] { ++closes; }, [&](const std::string& m) { reports.push_back(m); }});
    gtk_button_clicked(GTK_BUTTON(form.Require("BitBtn1", GTK_TYPE_BUTTON)));
    gtk_button_clicked(GTK_BUTTON(form.Require("BitBtn2", GTK_TYPE_BUTTON)));
    EXPECT_EQ(reports, (std::vector<std::string>{"Disk full", "Unknown exception"}));
    form.Close();
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    gboolean handled = FALSE;
    g_signal_emit_by_name(form.Window(), "delete-event", event, &handled);
    gdk_event_free(event);
    EXPECT_TRUE(handled) << "the window is not destroyed";
    EXPECT_EQ(closes, 2);
  }
  TProbeForm::load = nullptr;
}

// A handler bound to an event that passes more than its sender would be
// called with the wrong arguments; binding it fails instead.
TEST(HandlerTable, EventThatPassesMoreThanItsSenderFails) {
  const char* description =
      "<interface><object class=\"GtkWindow\" id=\"Form\"><child>"
      "<object class=\"GtkButton\" id=\"Button1\">"
      "<signal name=\"button-press-event\" handler=\"Handler\"/>"
      "</object></child></object></interface>";
  GObjectPtr<GtkBuilder> builder(gtk_builder_new());
  ASSERT_TRUE(gtk_builder_add_from_string(builder.get(), description, -1, nullptr));
  std::string message;
  try {
    ConnectHandlers(builder.get(), "TForm", {{"Handler", [](GtkWidget*) {}}},
                    [](const std::string&) {});
  } catch (const std::runtime_error& failure) {
    message = failure.what();
  }
  EXPECT_NE(message.find("button-press-event"), std::string::npos) << message;
  gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(builder.get(), "Form")));
}

}  // namespace
}  // namespace vazivirire1
