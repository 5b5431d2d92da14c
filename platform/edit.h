#pragma once
// A single-line text box.

#include "platform/control.h"

namespace vazivirire1 {

class TEdit : public TControl {
 public:
  TEdit(GtkEntry* entry, std::string name);
  std::string Text() const;
  void SetText(const std::string& text);
};

}  // namespace vazivirire1
