/*
 * Drives a conversion through callbacks that stand in for the window, and gathers what they see in
 * a RunOutcome. For a run as nobody the outcome is made in a child process, whose memory the
 * parent can't see, so it is flattened to one string there and parsed back here. Serialised and
 * Parsed must therefore agree on the order of the parts.
 */
#include "support/windowless_run.h"

#include <memory>
#include <stdexcept>

#include "conversion/conversion_run.h"
#include "files/file_failure.h"
#include "support/as_nobody.h"

namespace vazivirire1::testing {

namespace {

// The outcome as NUL-separated texts: "1" or "0" for completed, the pump
// count, the failure, then each status. A message from what() never holds
// a NUL.
std::string Serialised(const RunOutcome& outcome) {
  // A completed run with 2 pumps and the one status "ok" gives 1, NUL, 2, NUL, NUL, ok: the empty
  // failure still takes its place. failureInFile is not sent.
  std::string bytes = outcome.completed ? "1" : "0";
  bytes += '\0' + std::to_string(outcome.eventPumps) + '\0' + outcome.failure;
  for (const std::string& status : outcome.statuses) bytes += '\0' + status;
  return bytes;
}

// The next NUL-separated text of bytes from at, and at past it.
std::string NextPart(const std::string& bytes, std::size_t& at) {
  const std::size_t end = bytes.find('\0', at);
  std::string part = bytes.substr(at, end == std::string::npos ? end : end - at);
  // npos marks the end, and at must not be npos on the next call, as substr would throw. A NUL at
  // the very end leaves at equal to the size, which gives one last empty text.
  at = end == std::string::npos ? end : end + 1;
  return part;
}

RunOutcome Parsed(const std::string& bytes) {
  RunOutcome outcome;
  std::size_t at = 0;
  const std::string completed = NextPart(bytes, at);
  // An outcome holds at least two NULs, so a text without one can't be an outcome.
  if (at == std::string::npos) {  // not an outcome: what AsNobody says went wrong
    outcome.failure = completed;
    return outcome;
  }
  outcome.completed = completed == "1";
  outcome.eventPumps = std::stoi(NextPart(bytes, at));
  outcome.failure = NextPart(bytes, at);
  while (at != std::string::npos) outcome.statuses.push_back(NextPart(bytes, at));
  return outcome;
}

}  // namespace

RunControls WindowlessControls(const RunTexts& texts, RunOutcome& outcome) {
  RunControls controls;
  controls.figureFileName = [&texts] { return texts.figure; };
  controls.lineFileName = [&texts] { return texts.lineFile; };
  controls.epochText = [&texts] { return texts.epoch; };
  controls.setStatus = [&outcome](const std::string& text) { outcome.statuses.push_back(text); };
  controls.processPendingEvents = [&outcome] { ++outcome.eventPumps; };
  return controls;
}

RunOutcome RunWindowless(const RunTexts& texts, StarTable& table, const RunFiles& files) {
  RunOutcome outcome;
  const RunControls controls = WindowlessControls(texts, outcome);
  // Other kinds of exception pass through to the caller; under AsNobody they come back as "work
  // threw".
  try {
    RunConversion(controls, table, files);
    outcome.completed = true;
  } catch (const std::runtime_error& e) {
    outcome.failure = e.what();
    outcome.failureInFile = MessageNamingFile(e);
  }
  return outcome;
}

RunOutcome RunWindowless(const RunTexts& texts) {
  const auto table = std::make_unique<StarTable>();
  return RunWindowless(texts, *table);
}

RunOutcome RunWindowlessAsNobody(const RunTexts& texts) {
  return Parsed(AsNobody([&] { return Serialised(RunWindowless(texts)); }));
}

}  // namespace vazivirire1::testing
