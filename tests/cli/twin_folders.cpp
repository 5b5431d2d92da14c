/*
 * Builds two folders under one temporary root and lets the core and the program run in them on the
 * same arrangement. Every run and snapshot goes through In, which switches the working directory
 * of the whole process and restores it afterwards, so relative names resolve in the right folder
 * and calls must not overlap across threads.
 */
#include "twin_folders.h"

#include "catalogue/catalogue_loader.h"

namespace vazivirire1::testing {

namespace fs = std::filesystem;

void CopySample() {
  for (const char* name : {"DefaultConstL.txt", CatalogueFileName}) {
    // The bare name as target resolves in the working directory.
    fs::copy_file(fs::path(VZV_SAMPLE_DIR) / name, name, fs::copy_options::overwrite_existing);
  }
}

TwinFolders::TwinFolders(const std::function<void()>& arrange)
    : core_(root_.path() / "core"), cli_(root_.path() / "cli") {
  for (const fs::path& folder : {core_, cli_}) {
    fs::create_directory(folder);
    In(folder, [&] {
      arrange();
      return 0;
    });
  }
}

RunOutcome TwinFolders::RunCore(const RunTexts& texts) {
  return In(core_, [&] { return RunWindowless(texts); });
}

ProgramResult TwinFolders::RunCli(const std::vector<std::string>& args,
                                  const std::map<std::string, std::string>& env) {
  return In(cli_, [&] { return RunProgram(args, env); });
}

std::map<std::string, std::string> TwinFolders::CoreFiles() const {
  return In(core_, [] { return FolderSnapshot(); });
}

std::map<std::string, std::string> TwinFolders::CliFiles() const {
  return In(cli_, [] { return FolderSnapshot(); });
}

}  // namespace vazivirire1::testing
