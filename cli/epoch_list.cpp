/*
 * Collects the epochs of a call as texts, reads the worker count, and makes one output name per
 * epoch. Epochs stay text throughout, so that the run and the file names both work from what was
 * typed or stepped. The epoch limit covers single epochs and ranges together, and DefaultEpoch
 * steps in when neither was given.
 */
#include "cli/epoch_list.h"

#include <stdexcept>

#include "catalogue/column_text.h"
#include "catalogue/number_text.h"
#include "cli/epoch_range.h"
#include "cli/usage_error.h"
#include "conversion/defaults.h"
#include "files/ordered_publisher.h"
#include "files/quoting_failure.h"

namespace vazivirire1::cli {

namespace {

constexpr unsigned MaxJobs = 1024;

// pattern with every {epoch} replaced by epoch.
std::string WithEpoch(const std::string& pattern, const std::string& epoch) {
  std::string name;
  std::size_t at = 0;
  // The search resumes after the placeholder in the pattern, not in the result, so an inserted
  // epoch text is never searched again. Every {epoch} is replaced, and a pattern without one comes
  // back unchanged.
  for (std::size_t found; (found = pattern.find(EpochPlaceholder, at)) != std::string::npos;
       at = found + std::char_traits<char>::length(EpochPlaceholder)) {
    name.append(pattern, at, found - at).append(epoch);
  }
  return name.append(pattern, at, std::string::npos);
}

// The message of an epoch text that the epoch's number rule does not read,
// as the run would give it; empty when it reads.
std::string EpochTextFailure(const std::string& text) {
  try {
    if (ReadDecimal(TrimControls(text))) return "";
  } catch (const std::runtime_error& failure) {  // beyond the 80-bit range
    return FailureMessage(failure);
  }
  return "\"" + text + "\" is an invalid float";
}

}  // namespace

std::vector<std::string> EpochTexts(const ParsedOptions& options, const std::string& subcommand) {
  std::vector<std::string> texts;
  for (const GivenOption& option : options.given) {
    if (option.name == "--epoch") {
      if (texts.size() == MaxEpochs) {
        throw UsageError("too many epochs: at most " + std::to_string(MaxEpochs) + " in one call",
                         subcommand);
      }
      texts.push_back(option.value);
    } else if (option.name == "--epochs") {
      std::vector<std::string> range;
      try {
        // The range gets only the room that is left: after 99998 epochs it may add 2. The size
        // never passes MaxEpochs, so the subtraction cannot wrap.
        range = RangeEpochTexts(option.value, MaxEpochs - texts.size());
      } catch (const UsageError& error) {  // told for this subcommand
        throw UsageError(error.what(), subcommand);
      }
      for (std::string& text : range) texts.push_back(std::move(text));
    }
  }
  if (texts.empty()) texts.push_back(DefaultEpoch);
  return texts;
}

unsigned JobsOption(const ParsedOptions& options, const std::string& subcommand) {
  if (!options.Has("--jobs")) return AvailableProcessors();
  const std::string text = options.ValueOr("--jobs", "");
  unsigned jobs = 0;
  for (const char c : text) {
    // Testing the size before each further digit keeps the number from overflowing: it is at most
    // 1024 before the multiplication, so at most 10249 after it. "1025" passes the loop and fails
    // the range check below, as does an empty text, which leaves 0.
    if (c < '0' || c > '9' || jobs > MaxJobs) {
      jobs = 0;
      break;
    }
    jobs = jobs * 10 + static_cast<unsigned>(c - '0');
  }
  if (jobs < 1 || jobs > MaxJobs) {
    throw UsageError(
        "--jobs needs a whole number from 1 to " + std::to_string(MaxJobs) + ", not '" + text + "'",
        subcommand);
  }
  return jobs;
}

std::string EpochsFailure(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    const std::string failure = EpochTextFailure(text);
    if (failure.empty()) continue;
    return texts.size() > 1 ? "epoch " + text + ": " + failure : failure;
  }
  return "";
}

std::vector<std::string> EpochFileNames(const std::vector<std::string>& texts,
                                        const std::string& pattern, const std::string& option,
                                        const std::string& subcommand, std::set<std::string> taken,
                                        std::string& failure) {
  const bool named = pattern.find(EpochPlaceholder) != std::string::npos;
  if (texts.size() > 1 && !named) {
    throw UsageError("several epochs need {epoch} in the " + option + " name", subcommand);
  }
  // So that no text but a number's ever reaches a path.
  if (named) failure = EpochsFailure(texts);
  // Without {epoch} in the pattern nothing above sets failure, so the caller must pass it in
  // empty.
  if (!failure.empty()) return {};
  std::vector<std::string> names;
  for (const std::string& text : texts) {
    names.push_back(WithEpoch(pattern, std::string(TrimControls(text))));
    // Names are compared after trimming, so two epochs that differ only in trimmed characters
    // collide, while "2000" and "2000.0" give different names.
    if (!taken.insert(names.back()).second) {
      throw UsageError("the same output name twice: " + names.back(), subcommand);
    }
  }
  return names;
}

}  // namespace vazivirire1::cli
