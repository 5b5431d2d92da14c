/*
 * Drives RunConversion through callbacks that take the place of a window and gathers its outcome;
 * for the run as nobody, the outcome is flattened to one string inside the callback and rebuilt
 * from it by the caller.
 */
#include "hardening_run.h"

#include <memory>
#include <stdexcept>

#include "catalogue/star_table.h"
#include "conversion/conversion_run.h"
#include "support/as_nobody.h"

namespace vazivirire1::testing {

namespace {

// The outcome as NUL-separated texts: the failure, then each status. A
// message from what() never holds a NUL.
std::string Serialised(const HardeningOutcome& outcome) {
  std::string bytes = outcome.failure;
  for (const std::string& status : outcome.statuses) bytes += '\0' + status;
  return bytes;
}

HardeningOutcome Parsed(const std::string& bytes) {
  HardeningOutcome outcome;
  // Without a NUL the whole text is the failure and there are no statuses. "bad", NUL, "a", NUL,
  // "b" gives failure "bad" and statuses "a" and "b"; a NUL at the very end gives one empty
  // status.
  std::size_t at = bytes.find('\0');
  outcome.failure = bytes.substr(0, at);
  while (at != std::string::npos) {
    const std::size_t next = bytes.find('\0', at + 1);
    outcome.statuses.push_back(
        bytes.substr(at + 1, next == std::string::npos ? next : next - at - 1));
    at = next;
  }
  return outcome;
}

}  // namespace

HardeningOutcome RunHere(const HardeningTexts& texts) {
  HardeningOutcome outcome;
  const auto table = std::make_unique<StarTable>();
  RunControls controls;
  controls.figureFileName = [&] { return texts.figure; };
  controls.lineFileName = [&] { return texts.lineFile; };
  controls.epochText = [&] { return texts.epoch; };
  controls.setStatus = [&](const std::string& text) { outcome.statuses.push_back(text); };
  controls.processPendingEvents = [] {};
  try {
    // Statuses set before a throw stay in the outcome; exceptions not derived from runtime_error
    // pass through to the caller.
    RunConversion(controls, *table);
  } catch (const std::runtime_error& e) {
    outcome.failure = e.what();
  }
  return outcome;
}

HardeningOutcome RunAsNobody(const HardeningTexts& texts) {
  return Parsed(AsNobody([&] { return Serialised(RunHere(texts)); }));
}

}  // namespace vazivirire1::testing
