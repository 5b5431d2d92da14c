#pragma once
// The main window: the figure file, the line file, the epoch, the status
// label and the buttons Convert and Close. Its layout, texts and handler
// bindings are in its stored description (conv_form.ui).

#include "catalogue/star_table.h"
#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/label.h"

namespace vazivirire1 {

class TConvForm : public TForm {
 public:
  static const TFormClass& FormClass();

  // Component fields, bound by name to the description's controls.
  TBitBtn* BitBtn1 = nullptr;      // Convert
  TEdit* Edit1 = nullptr;          // epoch
  TGroupBox* GroupBox1 = nullptr;  // "Input File"
  TGroupBox* GroupBox2 = nullptr;  // "Output File"
  TBitBtn* BitBtn2 = nullptr;      // Close
  TEdit* FilenameEdit1 = nullptr;  // figure file name
  TEdit* FilenameEdit2 = nullptr;  // line file name
  TGroupBox* GroupBox3 = nullptr;  // "Proper motion for epoch"
  TLabel* Label1 = nullptr;        // status

  // Refilled from the catalogue at the start of every run.
  vazivirire1::StarTable StarTable;

  // Event handlers; the sender is not used.
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void FormShow(TObject* Sender);

 private:
  bool converting_ = false;  // a click on Convert during a run is ignored
};

extern TConvForm* ConvForm;

}  // namespace vazivirire1
