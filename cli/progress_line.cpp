/*
 * Counts progress on one stderr line by starting each write with a carriage return. Show records
 * in open_ whether the line still lacks its newline, so Break adds one after a partial count and
 * none after the last.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "cli/exit_status.h"

namespace vazivirire1::cli {

ProgressLine::ProgressLine(std::size_t all, std::string noun)
    : all_(all), noun_(std::move(noun)), shown_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::Show(std::size_t done) {
  if (!shown_) return;
  std::fprintf(stderr, "\r%s: %zu/%zu %s", ProgramName, done, all_, noun_.c_str());
  open_ = done != all_;
  if (!open_) std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::function<void(std::size_t)> ProgressLine::Counter() {
  if (!shown_) return {};
  return [this](std::size_t done) { Show(done); };
}

void ProgressLine::Break() {
  if (open_) std::fputc('\n', stderr);
  open_ = false;
}

}  // namespace vazivirire1::cli
