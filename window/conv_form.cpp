/*
 * Runs a conversion from the window's fields and shows its status in the label. Load binds the
 * components and handlers, and FormShow sets the starting file names. Convert hands the run
 * callbacks that read the fields and write the label; the run works inside the click handler and
 * pumps events through another callback.
 */
#include "window/conv_form.h"

#include "conversion/conversion_run.h"
#include "conversion/defaults.h"
#include "platform/application.h"

namespace vazivirire1 {

TConvForm* ConvForm = nullptr;

void TConvForm::Load() {
  // The lookups below find the components by id, so the description has to be loaded first.
  LoadDescription("TConvForm", "ConvForm");
  BitBtn1 = Control<GtkButton>("BitBtn1", GTK_TYPE_BUTTON);
  Edit1 = Control<GtkEntry>("Edit1", GTK_TYPE_ENTRY);
  GroupBox1 = Control<GtkFrame>("GroupBox1", GTK_TYPE_FRAME);
  GroupBox2 = Control<GtkFrame>("GroupBox2", GTK_TYPE_FRAME);
  BitBtn2 = Control<GtkButton>("BitBtn2", GTK_TYPE_BUTTON);
  FilenameEdit1 = Control<GtkEntry>("FilenameEdit1", GTK_TYPE_ENTRY);
  FilenameEdit2 = Control<GtkEntry>("FilenameEdit2", GTK_TYPE_ENTRY);
  GroupBox3 = Control<GtkFrame>("GroupBox3", GTK_TYPE_FRAME);
  Label1 = Control<GtkLabel>("Label1", GTK_TYPE_LABEL);
  ConnectHandlers({
      {"BitBtn1Click", [this](GtkWidget* Sender) { BitBtn1Click(Sender); }},
      {"BitBtn2Click", [this](GtkWidget* Sender) { BitBtn2Click(Sender); }},
      {"FormShow", [this](GtkWidget* Sender) { FormShow(Sender); }},
  });
}

// Showing the form again puts the default names back over typed ones; the epoch in Edit1 is left
// alone.
void TConvForm::FormShow(GtkWidget*) {
  gtk_label_set_text(Label1, "");
  gtk_entry_set_text(FilenameEdit1, DefaultFigureFile);
  gtk_entry_set_text(FilenameEdit2, DefaultLineFile);
}

void TConvForm::BitBtn2Click(GtkWidget*) { Close(); }

void TConvForm::BitBtn1Click(GtkWidget*) {
  // Events pumped during the run can bring a second click while the first call is still active.
  if (converting_) return;
  converting_ = true;
  // Clears the flag on a return and on a throw alike; otherwise a failed run would leave Convert
  // ignoring clicks.
  struct RunEnd {
    bool& flag;
    ~RunEnd() { flag = false; }
  } runEnd{converting_};

  RunControls controls;
  controls.figureFileName = [this] { return std::string(gtk_entry_get_text(FilenameEdit1)); };
  controls.lineFileName = [this] { return std::string(gtk_entry_get_text(FilenameEdit2)); };
  controls.epochText = [this] { return std::string(gtk_entry_get_text(Edit1)); };
  controls.setStatus = [this](const std::string& caption) {
    gtk_label_set_text(Label1, caption.c_str());
    Application.ExpectPendingEvents();  // the label's redraw
  };
  // The pump leaves the run's floating-point status flags as they were.
  controls.processPendingEvents = [] { Application.ProcessMessages(); };
  const TApplication::PumpingRun pumping;
  RunConversion(controls, StarTable, RunFiles{CatalogueFileName, ErrorLogFileName});
}

}  // namespace vazivirire1
