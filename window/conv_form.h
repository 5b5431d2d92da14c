#pragma once
// The main window: the figure file, the line file, the epoch, the status
// label and the buttons Convert and Close. Its layout, texts and handler
// names are in its stored description (conv_form.ui), its font in its style
// (conv_form.gtkrc, conv_form.css).

#include <gtk/gtk.h>

#include "catalogue/star_table.h"
#include "platform/form.h"

namespace vazivirire1 {

class TConvForm : public TForm {
 public:
  // Component fields, looked up by id in the description.
  GtkButton* BitBtn1 = nullptr;       // Convert
  GtkEntry* Edit1 = nullptr;          // epoch
  GtkFrame* GroupBox1 = nullptr;      // "Input File"
  GtkFrame* GroupBox2 = nullptr;      // "Output File"
  GtkButton* BitBtn2 = nullptr;       // Close
  GtkEntry* FilenameEdit1 = nullptr;  // figure file name
  GtkEntry* FilenameEdit2 = nullptr;  // line file name
  GtkFrame* GroupBox3 = nullptr;      // "Proper motion for epoch"
  GtkLabel* Label1 = nullptr;         // status

  // Refilled from the catalogue at the start of every run.
  vazivirire1::StarTable StarTable;

  // Event handlers; the sender is not used.
  void BitBtn1Click(GtkWidget* Sender);
  void BitBtn2Click(GtkWidget* Sender);
  void FormShow(GtkWidget* Sender);

 protected:
  void Load() override;

 private:
  bool converting_ = false;  // a click on Convert during a run is ignored
};

extern TConvForm* ConvForm;

}  // namespace vazivirire1
