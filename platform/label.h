#pragma once
// Static text. The description gives it no size of its own, so it always
// takes the size of its caption.

#include "platform/control.h"

namespace vazivirire1 {

class TLabel : public TControl {
 public:
  TLabel(GtkLabel* label, std::string name);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

}  // namespace vazivirire1
