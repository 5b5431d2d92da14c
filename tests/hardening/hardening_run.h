#pragma once
// Runs a conversion without a window, in this process or in a child process
// that has become the unprivileged user nobody (root passes every permission
// check, so "Access denied" can only be seen that way).

#include <string>
#include <vector>

namespace vazivirire1::testing {

// The three texts of the window.
struct HardeningTexts {
  std::string figure = "figure.txt";
  std::string lineFile = "out.cln";
  std::string epoch = "2000";
};

// How a run ended: its failure message ("" when it ended normally) and every
// status caption it set.
struct HardeningOutcome {
  std::string failure;
  std::vector<std::string> statuses;
};

HardeningOutcome RunHere(const HardeningTexts& texts);

// The same run in a forked child with uid and gid 65534 and no supplementary
// groups; the outcome comes back through a pipe. A child that cannot drop its
// privileges or dies reports that as its failure.
HardeningOutcome RunAsNobody(const HardeningTexts& texts);

}  // namespace vazivirire1::testing
