#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/application.h"
#include "test_forms.h"

namespace vazivirire1 {
namespace {

class FormCreation : public testing::Test {
 protected:
  void TearDown() override {
    Application.DestroyForms();
    RequireDerivedFormResource = false;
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

TEST_F(FormCreation, BindsFieldsAndHandlersByName) {
  TTestForm* form = nullptr;
  Application.CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application.MainForm(), form);
  EXPECT_EQ(form->Caption(), "Test Form");
  EXPECT_STREQ(gtk_widget_get_name(GTK_WIDGET(form->Window())), "TestForm");

  EXPECT_EQ(form->First->Caption(), "First");
  EXPECT_EQ(form->Second->Caption(), "Second");
  EXPECT_EQ(form->Group->Caption(), "Group Caption");
  EXPECT_EQ(form->Edit->Text(), "typed");
  EXPECT_EQ(form->Status->Caption(), "Status");
  EXPECT_STREQ(gtk_widget_get_name(form->Edit->Widget()), "Edit");
  EXPECT_EQ(form->FindComponent("Edit"), form->Edit);

  gtk_button_clicked(GTK_BUTTON(form->First->Widget()));
  EXPECT_EQ(form->clicks, 1);
  EXPECT_EQ(form->lastSender, form->First);
  gtk_button_clicked(GTK_BUTTON(form->Second->Widget()));  // bound to nothing
  EXPECT_EQ(form->clicks, 1);

  EXPECT_EQ(form->shows, 0);
  form->Show();
  EXPECT_EQ(form->shows, 1);
  EXPECT_EQ(form->lastSender, form);
}

TEST_F(FormCreation, HintsAndAccessibleNamesFollowTheDescription) {
  TTestForm* form = nullptr;
  Application.CreateForm(form);
  EXPECT_TRUE(form->First->ShowHint());
  EXPECT_EQ(form->First->Hint(), "The first hint");
  EXPECT_FALSE(form->Second->ShowHint());
  EXPECT_FALSE(form->Group->ShowHint());
  EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(form->Edit->Widget())),
               "Group Caption");
  EXPECT_STREQ(atk_object_get_accessible_id(gtk_widget_get_accessible(form->First->Widget())),
               "First");
}

TEST_F(FormCreation, TabOrderIsTheOrderOfTheDescription) {
  TTestForm* form = nullptr;
  Application.CreateForm(form);
  ShowActive(*form);
  form->FocusFirstControl();
  GtkWidget* expected[] = {form->First->Widget(), form->Second->Widget(), form->Edit->Widget(),
                           form->First->Widget()};
  for (GtkWidget* widget : expected) {
    EXPECT_EQ(gtk_window_get_focus(form->Window()), widget) << gtk_widget_get_name(widget);
    g_signal_emit_by_name(form->Window(), "move-focus", GTK_DIR_TAB_FORWARD);
  }
}

TEST_F(FormCreation, EveryControlTakesTheFontOfTheDescription) {
  TTestForm* form = nullptr;
  Application.CreateForm(form);
  ShowActive(*form);
  EXPECT_EQ(FontOf(gtk_bin_get_child(GTK_BIN(form->First->Widget()))), "DejaVu Sans 13px");
  EXPECT_EQ(FontOf(gtk_frame_get_label_widget(GTK_FRAME(form->Group->Widget()))),
            "DejaVu Sans 13px");
  EXPECT_EQ(FontOf(form->Edit->Widget()), "DejaVu Sans 13px");
  EXPECT_EQ(FontOf(form->Status->Widget()), "DejaVu Sans 13px");
}

TEST_F(FormCreation, DerivedClassWithoutDescriptionOnlyWhenAllowed) {
  RequireDerivedFormResource = true;
  EXPECT_NE(CreationFailure<TUndescribedForm>().find("TUndescribedForm"), std::string::npos);
  EXPECT_EQ(Application.MainForm(), nullptr);

  TForm* plain = nullptr;  // the base class itself needs none
  Application.CreateForm(plain);
  EXPECT_NE(plain->Window(), nullptr);
  Application.DestroyForms();

  RequireDerivedFormResource = false;
  TUndescribedForm* empty = nullptr;
  Application.CreateForm(empty);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(empty->Window(), nullptr);
  EXPECT_EQ(Application.MainForm(), empty);
}

TEST_F(FormCreation, DescriptionThatDoesNotFitItsClassFails) {
  EXPECT_NE(CreationFailure<TUnpublishedHandlerForm>().find("NoSuchMethod"), std::string::npos);
  EXPECT_NE(CreationFailure<TArgumentEventForm>().find("button-press-event"), std::string::npos);
  EXPECT_NE(CreationFailure<TMissingControlForm>().find("Button2"), std::string::npos);
  EXPECT_NE(CreationFailure<TWrongClassForm>().find("Button1"), std::string::npos);
  EXPECT_EQ(Application.MainForm(), nullptr);
}

}  // namespace
}  // namespace vazivirire1
