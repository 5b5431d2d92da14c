#pragma once
// Root of the form and control classes: what an event handler receives as
// its sender.

namespace vazivirire1 {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

}  // namespace vazivirire1
