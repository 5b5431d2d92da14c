/*
 * Writes the starting files of a row under relative paths, so the caller must already stand in the
 * working folder. WriteDefaults comes first, since OpenToNobody changes the mode of files it made
 * and AddStarLines replaces its catalogue.
 */
#include <filesystem>

#include "bad_input.h"
#include "catalogue/catalogue_loader.h"
#include "hardening_files.h"
#include "support/catalogue_line.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

namespace fs = std::filesystem;

void WriteDefaults() {
  WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(DefaultStarLines()));
  WriteFile("figure.txt", Joined(DefaultFigureLines()));
  WriteFile("out.cln", EarlierLines);
  WriteFile("Error.txt", EarlierLog);
}

void OpenToNobody(Arrangement& a) {
  a.asNobody = true;
  fs::permissions(".", fs::perms::all);
  fs::permissions("out.cln", fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write);
  // Copies the mode just given to the line file, so both end up readable and writable for
  // everyone.
  fs::permissions("Error.txt", fs::status("out.cln").permissions());
}

// Rewrites the whole catalogue, so a second call drops the extra lines of the first.
void AddStarLines(const std::vector<std::string>& extra) {
  WriteFile(CatalogueFileName,
            Joined({CatalogueHeader}) + Joined(DefaultStarLines()) + Joined(extra));
}

std::string InvalidFloat(const std::string& text) { return "\"" + text + "\" is an invalid float"; }
std::string InvalidInteger(const std::string& text) {
  return "\"" + text + "\" is an invalid integer";
}

}  // namespace vazivirire1::testing
