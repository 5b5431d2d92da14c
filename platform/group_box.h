#pragma once
// A frame with a caption around its child.

#include "platform/control.h"

namespace vazivirire1 {

class TGroupBox : public TControl {
 public:
  TGroupBox(GtkFrame* frame, std::string name);
  std::string Caption() const;
};

}  // namespace vazivirire1
