#pragma once
// Two working folders arranged alike: the core run without a window in one,
// the program's convert in the other, so that the two can be compared byte
// for byte.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

namespace vazivirire1::testing {

// Copies the sample's figure file and catalogue into the working directory.
void CopySample();

class TwinFolders {
 public:
  // Runs arrange in each folder.
  explicit TwinFolders(const std::function<void()>& arrange);

  // The core run with texts in the core folder.
  RunOutcome RunCore(const RunTexts& texts);
  // The program with args in the program folder.
  ProgramResult RunCli(const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env = {});

  std::map<std::string, std::string> CoreFiles() const;
  std::map<std::string, std::string> CliFiles() const;
  const std::filesystem::path& CliFolder() const { return cli_; }

 private:
  template <typename F>
  auto In(const std::filesystem::path& folder, F&& f) const {
    const std::filesystem::path earlier = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    struct Back {
      const std::filesystem::path& to;
      ~Back() { std::filesystem::current_path(to); }
    } back{earlier};
    return f();
  }

  TempDir root_;
  std::filesystem::path core_;
  std::filesystem::path cli_;
};

}  // namespace vazivirire1::testing
