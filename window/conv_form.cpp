#include "window/conv_form.h"

#include <cfenv>

#include "conversion/conversion_run.h"
#include "platform/application.h"

namespace vazivirire1 {

TConvForm* ConvForm = nullptr;

const TFormClass& TConvForm::FormClass() {
  static const TFormClass published{
      "TConvForm",
      {
          PublishedField("BitBtn1", &TConvForm::BitBtn1),
          PublishedField("Edit1", &TConvForm::Edit1),
          PublishedField("GroupBox1", &TConvForm::GroupBox1),
          PublishedField("GroupBox2", &TConvForm::GroupBox2),
          PublishedField("BitBtn2", &TConvForm::BitBtn2),
          PublishedField("FilenameEdit1", &TConvForm::FilenameEdit1),
          PublishedField("FilenameEdit2", &TConvForm::FilenameEdit2),
          PublishedField("GroupBox3", &TConvForm::GroupBox3),
          PublishedField("Label1", &TConvForm::Label1),
      },
      {
          PublishedMethod("BitBtn1Click", &TConvForm::BitBtn1Click),
          PublishedMethod("BitBtn2Click", &TConvForm::BitBtn2Click),
          PublishedMethod("FormShow", &TConvForm::FormShow),
      },
  };
  return published;
}

void TConvForm::FormShow(TObject*) {
  Label1->SetCaption("");
  FilenameEdit1->SetText("DefaultConstL.txt");
  FilenameEdit2->SetText("DefaultConstL.cln");
}

void TConvForm::BitBtn2Click(TObject*) { Close(); }

void TConvForm::BitBtn1Click(TObject*) {
  if (converting_) return;
  converting_ = true;
  struct RunEnd {
    bool& flag;
    ~RunEnd() { flag = false; }
  } runEnd{converting_};

  RunControls controls;
  controls.figureFileName = [this] { return FilenameEdit1->Text(); };
  controls.lineFileName = [this] { return FilenameEdit2->Text(); };
  controls.epochText = [this] { return Edit1->Text(); };
  controls.setStatus = [this](const std::string& caption) { Label1->SetCaption(caption); };
  // The handlers that run meanwhile leave the run's floating-point status
  // flags as they were, so that an overflow test sees only the run's own.
  controls.processPendingEvents = [] {
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    Application.ProcessMessages();
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  };
  RunConversion(controls, StarTable);
}

}  // namespace vazivirire1
