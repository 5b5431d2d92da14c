// Runs one whole conversion of the sample data in a fresh temporary folder and
// says how it ended; for memory checkers. Arguments: the sample folder and the
// epoch, both optional. Exit status 0 when the run ended normally with a line
// file of well-formed lines.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "conversion/conversion_run.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

int main(int argc, char** argv) {
  using namespace vazivirire1;
  namespace fs = std::filesystem;
  const fs::path sample = fs::absolute(argc > 1 ? argv[1] : VZV_SAMPLE_DIR);
  const std::string epoch = argc > 2 ? argv[2] : "2000";
  try {
    const testing::TempDir dir;
    fs::copy_file(sample / CatalogueFileName, CatalogueFileName);
    fs::copy_file(sample / "DefaultConstL.txt", "DefaultConstL.txt");

    const testing::RunOutcome outcome =
        testing::RunWindowless({"DefaultConstL.txt", "DefaultConstL.cln", epoch});
    if (!outcome.completed) throw std::runtime_error(outcome.failure);
    const std::string& status = outcome.statuses.back();

    const std::string lines = testing::ReadFile("DefaultConstL.cln");
    const std::string log = testing::ReadFile(ErrorLogFileName);
    bool wellFormed = lines.size() % 36 == 0;
    for (std::size_t at = 35; wellFormed && at < lines.size(); at += 36)
      wellFormed = lines[at] == '\n';
    std::printf("status \"%s\", %zu line-file lines%s, %zu bytes of Error.txt\n", status.c_str(),
                lines.size() / 36, wellFormed ? "" : " (malformed)", log.size());
    return wellFormed &&
                   (status == StatusCompleted || status == StarsMissingStatus(ErrorLogFileName))
               ? 0
               : 1;
  } catch (const std::exception& e) {
    std::printf("failure: %s\n", e.what());
    return 1;
  }
}
