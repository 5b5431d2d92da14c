#pragma once
// Form classes whose descriptions are stored in the test program.

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/group_box.h"
#include "platform/label.h"

namespace vazivirire1 {

class TTestForm : public TForm {
 public:
  static const TFormClass& FormClass() {
    static const TFormClass published{
        "TTestForm",
        {PublishedField("First", &TTestForm::First), PublishedField("Second", &TTestForm::Second),
         PublishedField("Group", &TTestForm::Group), PublishedField("Edit", &TTestForm::Edit),
         PublishedField("Status", &TTestForm::Status)},
        {PublishedMethod("FirstClick", &TTestForm::FirstClick),
         PublishedMethod("FormShow", &TTestForm::FormShow)}};
    return published;
  }

  TBitBtn* First = nullptr;
  TBitBtn* Second = nullptr;
  TGroupBox* Group = nullptr;
  TEdit* Edit = nullptr;
  TLabel* Status = nullptr;

  int clicks = 0;
  int shows = 0;
  TObject* lastSender = nullptr;
  std::optional<std::string> failure;  // FirstClick throws this when set

  void FirstClick(TObject* Sender) {
    ++clicks;
    lastSender = Sender;
    if (failure) throw std::runtime_error(*failure);
  }
  void FormShow(TObject* Sender) {
    ++shows;
    lastSender = Sender;
  }
};

// A derived class with no stored description.
class TUndescribedForm : public TForm {
 public:
  static const TFormClass& FormClass() {
    static const TFormClass published{"TUndescribedForm", {}, {}};
    return published;
  }
};

// Its description names a handler that the class does not publish.
class TUnpublishedHandlerForm : public TForm {
 public:
  static const TFormClass& FormClass() {
    static const TFormClass published{"TUnpublishedHandlerForm", {}, {}};
    return published;
  }
};

// Its description binds a handler to an event that passes more than the sender.
class TArgumentEventForm : public TForm {
 public:
  static const TFormClass& FormClass() {
    static const TFormClass published{
        "TArgumentEventForm", {}, {PublishedMethod("Handler", &TArgumentEventForm::Handler)}};
    return published;
  }
  void Handler(TObject*) {}
};

// Publishes a field that its description has no control for.
class TMissingControlForm : public TForm {
 public:
  static const TFormClass& FormClass() {
    static const TFormClass published{
        "TMissingControlForm", {PublishedField("Button2", &TMissingControlForm::Button2)}, {}};
    return published;
  }
  TBitBtn* Button2 = nullptr;
};

// Publishes a text box field for a control that is a button.
class TWrongClassForm : public TForm {
 public:
  static const TFormClass& FormClass() {
    static const TFormClass published{
        "TWrongClassForm", {PublishedField("Button1", &TWrongClassForm::Button1)}, {}};
    return published;
  }
  TEdit* Button1 = nullptr;
};

}  // namespace vazivirire1
