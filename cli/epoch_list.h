#pragma once
// The epochs of a call, as convert and chart take them: each --epoch as
// typed and each --epochs as its range, in the order given; the workers of
// --jobs; and the output names made from a pattern holding {epoch}.

#include <set>
#include <string>
#include <vector>

#include "cli/options.h"

namespace vazivirire1::cli {

inline constexpr const char* EpochPlaceholder = "{epoch}";

// The epoch texts; DefaultEpoch when none is given. Throws UsageError
// (naming subcommand) for a range that does not read and for more than
// MaxEpochs.
std::vector<std::string> EpochTexts(const ParsedOptions& options, const std::string& subcommand);

// --jobs: a whole number of workers from 1 to 1024; the processors available
// when not given. Throws UsageError (naming subcommand) for anything else.
unsigned JobsOption(const ParsedOptions& options, const std::string& subcommand);

// The message of the first epoch of texts that the number rule does not
// read, after "epoch TEXT: " when there are several; empty when all read.
std::string EpochsFailure(const std::vector<std::string>& texts);

// The file of each epoch of texts: pattern with {epoch} replaced by the
// epoch's trimmed text. Every epoch is read as a number before any goes into
// a name: the first that does not read gives its EpochsFailure in failure,
// and no names. Throws UsageError
// (naming subcommand) for several epochs without {epoch} in pattern (the
// value of option) and for a name twice, or one of taken.
std::vector<std::string> EpochFileNames(const std::vector<std::string>& texts,
                                        const std::string& pattern, const std::string& option,
                                        const std::string& subcommand, std::set<std::string> taken,
                                        std::string& failure);

}  // namespace vazivirire1::cli
