#pragma once
// What a conversion run needs of the window: its three texts, the status
// caption and the event pump. Tests and benchmarks fill it without a window.

#include <functional>
#include <string>

namespace vazivirire1 {

struct RunControls {
  std::function<std::string()> figureFileName;        // FilenameEdit1.Text
  std::function<std::string()> lineFileName;          // FilenameEdit2.Text
  std::function<std::string()> epochText;             // Edit1.Text
  std::function<void(const std::string&)> setStatus;  // Label1.Caption
  std::function<void()> processPendingEvents;         // handle waiting events, return at once
};

}  // namespace vazivirire1
