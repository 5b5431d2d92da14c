#pragma once
// Runs a conversion without a window, the one way that tests, fuzz targets
// and benchmarks do: the window's three texts given, every status and event
// pump recorded. In this process, or in a child process that has become the
// unprivileged user nobody (root passes every permission check, so "Access
// denied" can only be seen that way).

#include <string>
#include <vector>

#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "conversion/run_controls.h"

namespace vazivirire1::testing {

// The three texts of the window.
struct RunTexts {
  std::string figure = "figure.txt";
  std::string lineFile = "out.cln";
  std::string epoch = "2000";
};

// What a run showed: whether it ended normally, its failure message
// otherwise, every status it set and how often it processed pending events.
struct RunOutcome {
  bool completed = false;
  std::string failure;
  std::string failureInFile;  // "FILE: " or "FILE:LINE: " and failure (in this process only)
  std::vector<std::string> statuses;
  int eventPumps = 0;
};

// Controls that read texts (when the run asks, so a change made meanwhile
// is seen) and record into outcome; both must outlive the run.
RunControls WindowlessControls(const RunTexts& texts, RunOutcome& outcome);

// One run with table; a std::runtime_error from it becomes the failure.
// files gives the run's other files and forms (the window's by default).
RunOutcome RunWindowless(const RunTexts& texts, StarTable& table, const RunFiles& files = {});

// The same with a star table of its own.
RunOutcome RunWindowless(const RunTexts& texts);

// The same run in a forked child with uid and gid 65534 and no supplementary
// groups; the outcome comes back through a pipe. A child that cannot drop its
// privileges or dies reports that as its failure.
RunOutcome RunWindowlessAsNobody(const RunTexts& texts);

}  // namespace vazivirire1::testing
