// Rows about the files themselves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bad_input.h"
#include "catalogue/catalogue_loader.h"
#include "files/link_free_path.h"
#include "hardening_files.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

namespace {

namespace fs = std::filesystem;

// Builds the rows of the bad-input table in which the name, kind, owner, mode or lock of a file
// decides how the run ends. BadInputTest calls a row's arrange step in a temporary folder after
// WriteDefaults, runs the conversion with the texts left in the Arrangement, and compares the
// result with the row's other fields. The rows in which another run holds the error log share
// heldLog: their arrange step fills it and their own check, which runs last, must clear it.
const std::string Name255 = std::string(251, 'n') + ".cln";
// The ending adds 4 bytes, so 251 + 4 = 255 is the longest name Linux file systems commonly take,
// and 252 + 4 = 256 is one byte too many.
const std::string Name256 = std::string(252, 'n') + ".cln";
const std::string Figure255 = std::string(251, 'f') + ".txt";
const std::string ErrorLogInUse = "Error.txt is in use by another conversion";

// Another run's hold on the error log, kept until the row's own checks.
int heldLog = -1;

// flock ties the lock to this opening of the file, so a run that opens Error.txt for itself is
// refused even within the same process. Opening without O_TRUNC keeps the earlier log for the row
// to compare. BadInputTest counts open descriptors after this step, so the held one is not taken
// for a leak.
void HoldErrorLog() {
  heldLog = ::open("Error.txt", O_WRONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(heldLog, LOCK_EX | LOCK_NB), 0);
}

// Serves as the row's alsoCheck, after the files have been compared; closing the descriptor also
// gives up the lock.
void ReleaseErrorLog() {
  ::close(heldLog);
  heldLog = -1;
}

// A line file that nobody may replace but may write, in a folder of its own.
void LineFileWrittenInPlace(Arrangement& a) {
  // Must come first: the copy below takes over the mode that this call gives to out.cln.
  OpenToNobody(a);
  fs::create_directory("locked");
  fs::copy_file("out.cln", "locked/out.cln");
  fs::permissions("locked/out.cln", fs::status("out.cln").permissions());
  // Without write permission on the folder, nobody can neither create a temporary file in it nor
  // rename one over out.cln; writing into the existing file is the way that remains.
  fs::permissions("locked", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  a.texts.lineFile = "locked/out.cln";
}

}  // namespace

// The errorLog field shows how far a run came. EarlierLog means it failed before it emptied
// "Error.txt", an empty text that the log was emptied and nothing was logged, and nullopt that the
// log is not compared. Row names become gtest test names, so they must be unique across the table
// and hold no blanks or punctuation.
std::vector<BadInput> FileRows() {
  using L = LineFileAfter;
  std::vector<BadInput> rows;

  // Names that are folders.
  rows.push_back({"FigureFileNameIsAFolder",
                  [](Arrangement& a) {
                    fs::create_directory("folder");
                    a.texts.figure = "folder";
                  },
                  "Is a directory", L::Earlier, EarlierLog});
  // BadInputTest watches the folder that contains "folder", not its inside, so the row itself
  // checks that no temporary file was left in there.
  rows.push_back({"LineFileNameIsAFolder",
                  [](Arrangement& a) {
                    fs::create_directory("folder");
                    a.texts.lineFile = "folder";
                  },
                  "Is a directory", L::Unchecked, EarlierLog,
                  [] { EXPECT_TRUE(fs::is_directory("folder") && fs::is_empty("folder")); }});

  // Permissions, seen by the user nobody.
  rows.push_back({"LineFileInAReadOnlyFolder",
                  [](Arrangement& a) {
                    // No line file exists in "locked", so there is nothing to write in place, and
                    // L::Earlier here means that it is still absent afterwards.
                    OpenToNobody(a);
                    fs::create_directory("locked");
                    fs::permissions("locked", fs::perms::owner_all | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read |
                                                  fs::perms::others_exec);
                    a.texts.lineFile = "locked/out.cln";
                  },
                  "Access denied", L::Earlier, EarlierLog});
  rows.push_back({"WritableLineFileInAReadOnlyFolderIsWrittenInPlace", LineFileWrittenInPlace, "",
                  L::Good, ""});
  rows.push_back({"ReadOnlyLineFile",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    // The folder stays open to nobody, so a rename over out.cln would succeed; the
                    // run has to respect the mode of the file itself. The mode is set after
                    // OpenToNobody, which would otherwise open the file again.
                    fs::permissions("out.cln", fs::perms::owner_read | fs::perms::group_read |
                                                   fs::perms::others_read);
                  },
                  "Access denied", L::Earlier, EarlierLog});
  // The log alone refuses here. The line file must keep its earlier bytes, and the comparison of
  // folder entries shows that no temporary file stayed behind.
  rows.push_back({"ReadOnlyErrorLogAfterTheLineFileWasOpened",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions("Error.txt", fs::perms::owner_read | fs::perms::group_read |
                                                     fs::perms::others_read);
                  },
                  "Access denied", L::Earlier, EarlierLog});
  rows.push_back({"AnotherUsersLineFileInAStickyFolderIsWrittenInPlace",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::create_directory("sticky");
                    fs::copy_file("out.cln", "sticky/out.cln");
                    fs::permissions("sticky/out.cln", fs::status("out.cln").permissions());
                    // The sticky bit lets nobody create files here but not rename over or delete
                    // those of another user. The copy belongs to the user of the test and is open
                    // for writing, so the run can still fill it in place.
                    fs::permissions("sticky", fs::perms::all | fs::perms::sticky_bit);
                    a.texts.lineFile = "sticky/out.cln";
                  },
                  "", L::Good, ""});
  // The counterpart of the refusals around it: with nothing locked, a run as nobody completes, so
  // those failures come from the mode that each row changes.
  rows.push_back(
      {"EverythingOpenToNobody", [](Arrangement& a) { OpenToNobody(a); }, "", L::Good, ""});
  rows.push_back({"FigureFileNobodyMayRead",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions("figure.txt", fs::perms::owner_read | fs::perms::owner_write);
                  },
                  "Access denied", L::Earlier, EarlierLog});

  // A disk that fills: the failure carries the system's message.
  rows.push_back({"LineFileOnAFullDevice", [](Arrangement& a) { a.texts.lineFile = "/dev/full"; },
                  "No space left on device", L::Unchecked, "",
                  [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }});
  rows.push_back({"LineFileOnAFullDeviceAfterALoggedStar",
                  [](Arrangement& a) {
                    // HR 12 is not in the default catalogue, so the run has a line to log, and
                    // that line must reach "Error.txt" although writing the line file fails.
                    WriteFile("figure.txt", "Ori     12      1\n" + Joined(DefaultFigureLines()));
                    a.texts.lineFile = "/dev/full";
                  },
                  "No space left on device", L::Unchecked, LoggedHr12,
                  [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }});

  // A symbolic link: followed, and kept.
  const auto linkToElsewhere = [](Arrangement& a) {
    fs::create_directory("elsewhere");
    WriteFile("elsewhere/target.cln", EarlierLines);
    fs::create_symlink("elsewhere/target.cln", "link.cln");
    a.texts.lineFile = "link.cln";
    // BadInputTest watches the folder that holds the link by itself; the folder of the target is
    // added because a temporary file could be left there.
    a.folders.push_back("elsewhere");
  };
  rows.push_back({"LineFileIsASymbolicLink", linkToElsewhere, "", L::Good, "", [] {
                    EXPECT_TRUE(fs::is_symlink("link.cln"));
                    EXPECT_EQ(fs::read_symlink("link.cln"), "elsewhere/target.cln");
                  }});
  // The arranging lambda is captured by value, since the row is run long after FileRows has
  // returned. L::Earlier reads through the link, and the row's own check reads the target
  // directly.
  rows.push_back({"LineFileIsASymbolicLinkAndTheEpochFails",
                  [linkToElsewhere](Arrangement& a) {
                    linkToElsewhere(a);
                    a.texts.epoch = "nan";
                  },
                  InvalidFloat("nan"), L::Earlier, "",
                  [] {
                    EXPECT_TRUE(fs::is_symlink("link.cln"));
                    EXPECT_EQ(ReadFile("elsewhere/target.cln"), EarlierLines);
                  }});

  // A link in a sticky world-writable folder, as the kernel treats one: a
  // link planted there by another user is not followed (a root run would
  // replace a file of that user's choosing); one of the folder's owner is.
  const auto stickyLink = [](uid_t linkOwner, uid_t folderOwner) {
    // Gives back an arrange step for the two owners. Changing owners takes root, and a failed
    // ASSERT leaves just this lambda, not the test that called it.
    return [linkOwner, folderOwner](Arrangement& a) {
      WriteFile("secret.cln", EarlierLines);
      fs::permissions("secret.cln", fs::perms::owner_read | fs::perms::owner_write);
      fs::create_directory("sticky");
      fs::permissions("sticky", fs::perms::all | fs::perms::sticky_bit);
      ASSERT_EQ(::chown("sticky", folderOwner, folderOwner), 0);
      // A relative target is resolved from the folder of the link, so this leads to secret.cln in
      // the working folder.
      fs::create_symlink("../secret.cln", "sticky/out.cln");
      // lchown changes the link itself, where chown would follow it and change the owner of
      // secret.cln.
      ASSERT_EQ(::lchown("sticky/out.cln", linkOwner, linkOwner), 0);
      a.texts.lineFile = "sticky/out.cln";
    };
  };
  // The link belongs to 65534 and the folder to 0, so the owners differ and the link is refused.
  // secret.cln is read under its own name, because a kernel that protects such links may refuse
  // the test the way through it as well.
  rows.push_back({"AnotherUsersLinkInAStickyFolderIsNotFollowed", stickyLink(65534, 0),
                  ForeignLinkMessage, L::Earlier, EarlierLog, [] {
                    EXPECT_EQ(ReadFile("secret.cln"), EarlierLines);
                    EXPECT_TRUE(fs::is_symlink("sticky/out.cln"));
                  }});
  rows.push_back({"TheStickyFolderOwnersLinkIsFollowed", stickyLink(65534, 65534), "", L::Good, "",
                  [] { EXPECT_TRUE(fs::is_symlink("sticky/out.cln")); }});

  // Names with blanks and bytes that are not UTF-8, and names at the limit.
  const std::string oddFigure = "my figure \xff\xfe.txt";
  // The byte e9 opens a UTF-8 sequence of three bytes, but a blank follows after the second, so
  // the name cannot be decoded.
  const std::string oddLines = "line file \xe9\x80 out.cln";
  rows.push_back({"NamesWithBlanksAndNonUtf8Bytes",
                  [oddFigure, oddLines](Arrangement& a) {
                    fs::rename("figure.txt", oddFigure);
                    a.texts = {oddFigure, oddLines, "2000"};
                  },
                  "", L::Good, ""});
  rows.push_back({"FolderNameWithBlanksAndNonUtf8Bytes",
                  [](Arrangement& a) {
                    // c3 calls for a continuation byte and 28 is a plain bracket, which makes the
                    // folder name invalid UTF-8.
                    fs::create_directory("a folder \xc3\x28");
                    a.texts.lineFile = "a folder \xc3\x28/out put.cln";
                  },
                  "", L::Good, ""});
  rows.push_back({"NonUtf8LineFileNameAndTheEpochFails",
                  [oddLines](Arrangement& a) {
                    a.texts = {"figure.txt", oddLines, ""};
                  },
                  InvalidFloat(""), L::Earlier, ""});
  rows.push_back({"FigureFileNameOf255Bytes",
                  [](Arrangement& a) {
                    fs::rename("figure.txt", Figure255);
                    a.texts.figure = Figure255;
                  },
                  "", L::Good, ""});
  // One letter in front of the 255 bytes gives 256. The earlier log survives, so the name is
  // refused before the log is emptied.
  rows.push_back({"FigureFileNameOf256Bytes",
                  [](Arrangement& a) { a.texts.figure = "f" + Figure255; }, "File name too long",
                  L::Earlier, EarlierLog});
  // A temporary name made by adding to this one would pass the limit, so the run has to form it in
  // another way.
  rows.push_back({"LineFileNameOf255Bytes", [](Arrangement& a) { a.texts.lineFile = Name255; }, "",
                  L::Good, ""});
  rows.push_back({"LineFileNameOf255BytesReplacingAnEarlierOne",
                  [](Arrangement& a) {
                    WriteFile(Name255, EarlierLines);
                    a.texts.lineFile = Name255;
                  },
                  "", L::Good, ""});
  // The epoch is read after the log was emptied, hence the empty log; the earlier line file under
  // the long name must still be whole.
  rows.push_back({"LineFileNameOf255BytesAndTheEpochFails",
                  [](Arrangement& a) {
                    WriteFile(Name255, EarlierLines);
                    a.texts = {"figure.txt", Name255, "1e"};
                  },
                  InvalidFloat("1e"), L::Earlier, ""});
  rows.push_back({"LineFileNameOf256Bytes", [](Arrangement& a) { a.texts.lineFile = Name256; },
                  "File name too long", L::Earlier, EarlierLog});

  // The catalogue and the error log as the failing file.
  rows.push_back({"CatalogueMissing", [](Arrangement&) { fs::remove(CatalogueFileName); },
                  "File not found", L::Earlier, ""});
  // The log is expected empty, unlike in the rows about the figure file: the catalogue is opened
  // after the log has been emptied.
  rows.push_back({"CatalogueIsAFolder",
                  [](Arrangement&) {
                    fs::remove(CatalogueFileName);
                    fs::create_directory(CatalogueFileName);
                  },
                  "Is a directory", L::Earlier, ""});
  rows.push_back({"CatalogueNobodyMayRead",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions(CatalogueFileName,
                                    fs::perms::owner_read | fs::perms::owner_write);
                  },
                  "Access denied", L::Earlier, ""});
  // A folder cannot be read as text, so the log is not compared. The nullptr fills alsoCheck to
  // reach eventPumps: the run has processed events once by the time it fails.
  rows.push_back({"ErrorLogIsAFolder",
                  [](Arrangement&) {
                    fs::remove("Error.txt");
                    fs::create_directory("Error.txt");
                  },
                  "Is a directory", L::Earlier, std::nullopt, nullptr, 1});
  // The log is written only when a star is missing, and fails when it is closed.
  rows.push_back({"ErrorLogOnAFullDevice",
                  [](Arrangement&) {
                    // The log must not be compared here, because reading /dev/full gives zero
                    // bytes without end. The unknown HR 12 makes sure that something is written to
                    // it, and the failure must still keep the earlier line file.
                    fs::remove("Error.txt");
                    fs::create_symlink("/dev/full", "Error.txt");
                    WriteFile("figure.txt", "Ori     12      1\n" + Joined(DefaultFigureLines()));
                  },
                  "No space left on device", L::Earlier, std::nullopt,
                  [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }});

  // Another run holds the error log: this one is refused before it changes
  // anything, a line file that it would write in place included.
  rows.push_back({"ErrorLogHeldByAnotherRun", [](Arrangement&) { HoldErrorLog(); }, ErrorLogInUse,
                  L::Earlier, EarlierLog, ReleaseErrorLog});
  // A file written in place has no temporary copy to throw away, so the run must meet the lock
  // before its first write or the earlier lines are lost.
  rows.push_back({"ErrorLogHeldByAnotherRunWithALineFileWrittenInPlace",
                  [](Arrangement& a) {
                    LineFileWrittenInPlace(a);
                    HoldErrorLog();
                  },
                  ErrorLogInUse, L::Earlier, EarlierLog, ReleaseErrorLog});

  // Missing files, empty names, and names that lead elsewhere.
  rows.push_back({"FigureFileMissing", [](Arrangement& a) { a.texts.figure = "nofile.txt"; },
                  "File not found", L::Earlier, EarlierLog});
  // The missing folder has no files to compare, so the row checks for itself that the run did not
  // create it.
  rows.push_back({"LineFileInAMissingFolder",
                  [](Arrangement& a) { a.texts.lineFile = "nofolder/out.cln"; }, "File not found",
                  L::Earlier, EarlierLog, [] { EXPECT_FALSE(fs::exists("nofolder")); }});
  rows.push_back({"FigureFileNameEmpty", [](Arrangement& a) { a.texts.figure = ""; },
                  "File not found", L::Earlier, EarlierLog});
  rows.push_back({"LineFileNameEmpty", [](Arrangement& a) { a.texts.lineFile = ""; },
                  "File not found", L::Earlier, EarlierLog});
  // The figure has no segments, so the run completes with an empty line file. That is neither the
  // earlier content nor the good lines, which is why the row checks it itself.
  rows.push_back({"FigureFileIsAnEmptyDevice", [](Arrangement& a) { a.texts.figure = "/dev/null"; },
                  "", L::Unchecked, "", [] { EXPECT_EQ(ReadFile("out.cln"), ""); }});
  rows.push_back({"LineFileIsALinkToAFolder",
                  [](Arrangement& a) {
                    fs::create_directory("folder");
                    fs::create_directory_symlink("folder", "link.cln");
                    a.texts.lineFile = "link.cln";
                  },
                  "Is a directory", L::Unchecked, EarlierLog,
                  [] { EXPECT_TRUE(fs::is_empty("folder")); }});
  // The link dangles: its target lies in a folder that does not exist, and following the link must
  // not create that folder.
  rows.push_back({"LineFileIsALinkIntoAMissingFolder",
                  [](Arrangement& a) {
                    fs::create_symlink("nofolder/out.cln", "link.cln");
                    a.texts.lineFile = "link.cln";
                  },
                  "File not found", L::Unchecked, EarlierLog,
                  [] { EXPECT_FALSE(fs::exists("nofolder")); }});
  // Each link names the other, so following them never ends at a file. is_symlink looks at the
  // links themselves and can still tell that both were kept.
  rows.push_back({"LineFileIsALinkLoop",
                  [](Arrangement& a) {
                    fs::create_symlink("loop2.cln", "loop1.cln");
                    fs::create_symlink("loop1.cln", "loop2.cln");
                    a.texts.lineFile = "loop1.cln";
                  },
                  "Too many levels of symbolic links", L::Unchecked, EarlierLog,
                  [] { EXPECT_TRUE(fs::is_symlink("loop1.cln") && fs::is_symlink("loop2.cln")); }});
  return rows;
}

}  // namespace vazivirire1::testing
