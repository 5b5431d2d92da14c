#pragma once
// A push button with a caption; its click event is bound by the form
// description.

#include "platform/control.h"

namespace vazivirire1 {

class TBitBtn : public TControl {
 public:
  TBitBtn(GtkButton* button, std::string name);
  std::string Caption() const;
};

}  // namespace vazivirire1
