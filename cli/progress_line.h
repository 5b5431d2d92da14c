#pragma once
// While stderr is a terminal, one line counting the files of a call done in
// order: "constellation-lines: N/M epochs", written over itself.

#include <cstddef>
#include <functional>
#include <string>

namespace vazivirire1::cli {

class ProgressLine {
 public:
  // Shows nothing unless stderr is a terminal.
  ProgressLine(std::size_t all, std::string noun);

  // What is told the count done so far, in order (the line ends when all
  // are); empty when nothing is shown. Must not outlive this.
  std::function<void(std::size_t)> Counter();

  // The call failed: ends a line left open, so that the message starts a
  // line of its own.
  void Break();

 private:
  void Show(std::size_t done);

  std::size_t all_;
  std::string noun_;
  bool shown_;
  bool open_ = false;
};

}  // namespace vazivirire1::cli
