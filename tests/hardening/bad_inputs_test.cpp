// A table of bad inputs: each row arranges the working folder, runs one
// conversion and says the message the run must give (or that it completes)
// and what it must leave on disk. After every run no file but the line file
// and "Error.txt" may have changed, and no new file (a temporary one) may be
// left in any folder the run writes to. The rows run under a decimal-comma
// locale.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/float_overflow.h"
#include "hardening_files.h"
#include "hardening_run.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {
namespace {

namespace fs = std::filesystem;

const std::string EarlierLines = "earlier line file\n";
const std::string EarlierLog = "earlier log\n";
const std::string Overflow = FloatOverflowMessage;

std::string InvalidFloat(const std::string& text) { return "\"" + text + "\" is an invalid float"; }
std::string InvalidInteger(const std::string& text) { return "\"" + text + "\" is an invalid integer"; }

// What what() gives back of a message: a C string ends at the first NUL.
std::string UpToNul(const std::string& message) { return message.substr(0, message.find('\0')); }

// What the line file holds after the run.
enum class LineFileAfter {
  Earlier,    // exactly what it held before, or still absent
  Good,       // the lines of the default files at epoch 2000
  GoodAt500,  // the same at epoch 500
  Unchecked,  // a device, or checked by the row itself
};

struct Arrangement {
  HardeningTexts texts;
  bool asNobody = false;
  std::vector<fs::path> folders = {"."};  // written to by the run, besides the line file's
};

struct BadInput {
  std::string name;
  std::function<void(Arrangement&)> arrange;
  std::string failure;  // empty: the run completes with "Completed!"
  LineFileAfter lineFile;
  std::optional<std::string> errorLog;  // what "Error.txt" holds afterwards, when checked
  std::function<void()> alsoCheck = nullptr;
};

// The default files: a catalogue and figure that convert cleanly, an earlier
// line file and error log.
void WriteDefaults() {
  WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(DefaultStarLines()));
  WriteFile("figure.txt", Joined(DefaultFigureLines()));
  WriteFile("out.cln", EarlierLines);
  WriteFile("Error.txt", EarlierLog);
}

// The working folder and the files of a run open to nobody.
void OpenToNobody(Arrangement& a) {
  a.asNobody = true;
  fs::permissions(".", fs::perms::all);
  fs::permissions("out.cln", fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write);
  fs::permissions("Error.txt", fs::status("out.cln").permissions());
}

void AddStarLines(const std::vector<std::string>& extra) {
  WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(DefaultStarLines()) + Joined(extra));
}

// Every regular file of the folders by name, with its bytes.
std::map<fs::path, std::string> Snapshot(const std::vector<fs::path>& folders) {
  std::map<fs::path, std::string> files;
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (fs::is_regular_file(entry.symlink_status())) files[entry.path()] = ReadFile(entry.path());
    }
  }
  return files;
}

const std::string LongMiddle(1 << 20, 'x');
const std::string Name255 = std::string(251, 'n') + ".cln";
const std::string Name256 = std::string(252, 'n') + ".cln";
const std::string Figure255 = std::string(251, 'f') + ".txt";

std::vector<BadInput> BadInputs() {
  using L = LineFileAfter;
  std::vector<BadInput> rows;

  // Lines of 1 MB, in every file and in the epoch.
  rows.push_back({"CatalogueLineOf1MBBeyondItsColumns",
                  [](Arrangement&) {
                    std::vector<std::string> stars = DefaultStarLines();
                    stars[1] += std::string(133 - stars[1].size(), ' ') + LongMiddle;
                    WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(stars));
                  },
                  "", L::Good, ""});
  rows.push_back({"CatalogueLineOf1MBThatIsNoStar", [](Arrangement&) { AddStarLines({LongMiddle}); },
                  "hrn " + LongMiddle, L::Earlier, ""});
  rows.push_back({"FigureLineOf1MBBeyondItsFields",
                  [](Arrangement&) {
                    std::vector<std::string> lines = DefaultFigureLines();
                    lines[0] += LongMiddle;
                    WriteFile("figure.txt", Joined(lines));
                  },
                  "", L::Good, ""});
  rows.push_back({"FigureCommentAndBlankLineOf1MB",
                  [](Arrangement&) {
                    const std::vector<std::string> lines = DefaultFigureLines();
                    WriteFile("figure.txt", ";" + LongMiddle + "\n" + lines[0] + "\n" +
                                                std::string(1 << 20, '\t') + "\n" + lines[1] + "\n");
                  },
                  "", L::Good, ""});
  rows.push_back({"EpochWith1MBOfBlanksAround",
                  [](Arrangement& a) {
                    a.texts.epoch = std::string(1 << 19, ' ') + "2000" + std::string(1 << 19, '\t');
                  },
                  "", L::Good, ""});
  rows.push_back({"EpochOf1MBDigits",
                  [](Arrangement& a) { a.texts.epoch = "2" + std::string(1 << 20, '0'); }, Overflow,
                  L::Earlier, ""});
  rows.push_back({"EpochOf1MBThatIsNoNumber",
                  [](Arrangement& a) { a.texts.epoch = std::string(1 << 20, '1') + "x"; },
                  InvalidFloat(std::string(1 << 20, '1') + "x"), L::Earlier, ""});

  // NUL bytes and bytes above 127 in every file.
  const std::string junk = std::string("\0\x80\xff\xfe", 4);
  rows.push_back({"NulAndHighBytesInColumnsTheCatalogueDoesNotRead",
                  [junk](Arrangement&) {
                    std::vector<std::string> stars = DefaultStarLines();
                    for (std::string& line : stars) {
                      line.replace(0, 4, junk);    // columns 1-4
                      line.replace(34, 4, junk);   // columns 35-38, the name
                      line += std::string(140 - line.size(), ' ') + junk;
                    }
                    WriteFile(CatalogueFileName, junk + CatalogueHeader + junk + "\n" + Joined(stars));
                  },
                  "", L::Good, ""});
  rows.push_back({"NulBytesAroundCatalogueFields",
                  [](Arrangement&) {
                    std::vector<std::string> stars = DefaultStarLines();
                    stars[0][26] = '\0';  // column 27, before the HR number
                    stars[0][48] = '\0';  // column 49, before the right ascension
                    stars[0][73] = '\0';  // column 74, after the declination
                    WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(stars));
                  },
                  "", L::Good, ""});
  const std::string highHr = [] {
    std::string line = StarLine(7, "1", "2");
    line[27] = '\xe9';  // HR field "\xe97"
    return line;
  }();
  rows.push_back({"HighByteInTheHrField", [highHr](Arrangement&) { AddStarLines({highHr}); },
                  "hrn " + highHr, L::Earlier, ""});
  const std::string nulRa = [] {
    std::string line = StarLine(7, "180.5", "2");
    line[56] = '\0';  // "180\0.5": no number
    return line;
  }();
  // The message quotes the whole line, but what() ends at its NUL.
  rows.push_back({"NulInsideTheRightAscension", [nulRa](Arrangement&) { AddStarLines({nulRa}); },
                  UpToNul("ar " + nulRa), L::Earlier, ""});
  rows.push_back({"NulAndHighBytesInColumnsTheFigureDoesNotRead",
                  [junk](Arrangement&) {
                    std::string bytes;
                    for (const std::string& line : DefaultFigureLines()) {
                      std::string l = line;
                      l.replace(0, 4, "O" + junk.substr(0, 3));  // columns 1-4, not a comment
                      l.replace(10, 2, junk.substr(1, 2));       // columns 11-12
                      bytes += l + junk + junk + "\n";
                    }
                    WriteFile("figure.txt", bytes);
                  },
                  "", L::Good, ""});
  rows.push_back({"FigureLineOfNulAndControlBytesOnly",
                  [](Arrangement&) {
                    WriteFile("figure.txt", std::string("\0\0\x01\x1f \t\0\n", 8) + Joined(DefaultFigureLines()));
                  },
                  "", L::Good, ""});
  rows.push_back({"HighByteInAStarNumber",
                  [](Arrangement&) { WriteFile("figure.txt", "Ori   \xe9" "12      1\n"); },
                  InvalidInteger("\xe9" "12"), L::Earlier, ""});
  rows.push_back({"HighByteInTheEpoch", [](Arrangement& a) { a.texts.epoch = "2000\xe9"; },
                  InvalidFloat("2000\xe9"), L::Earlier, ""});
  rows.push_back({"NulAndTabAroundTheEpoch",
                  [](Arrangement& a) { a.texts.epoch = std::string("\0\t2000\0", 7); }, "", L::Good,
                  ""});
  rows.push_back({"EarlierFilesOfNulAndHighBytes",
                  [junk](Arrangement&) {
                    WriteFile("out.cln", junk + "\n" + junk);
                    WriteFile("Error.txt", junk);
                  },
                  "", L::Good, ""});

  // Many lines.
  rows.push_back({"CatalogueOf100000Lines",
                  [](Arrangement&) {
                    std::string bytes = Joined({CatalogueHeader});
                    for (int i = 0; i < 100000 - 3; ++i) {
                      bytes += StarLine(1 + i % 9999, std::to_string(i % 360) + ".5",
                                        std::to_string(i % 180 - 90), "12.5", "-3") + "\n";
                    }
                    WriteFile(CatalogueFileName, bytes + Joined(DefaultStarLines()));  // the last win
                  },
                  "", L::Good, ""});
  rows.push_back({"CatalogueOf100000LinesFailingOnTheLast",
                  [](Arrangement&) {
                    std::string bytes = Joined({CatalogueHeader}) + Joined(DefaultStarLines());
                    for (int i = 0; i < 100000 - 4; ++i) bytes += StarLine(1 + i % 9999, "1", "2") + "\n";
                    WriteFile(CatalogueFileName, bytes + StarLine(4, "1", "") + "\n");
                  },
                  "de " + StarLine(4, "1", ""), L::Earlier, ""});

  // Line ends split between two reads of the file.
  for (const auto& [name, lineEnd] : {std::pair<std::string, std::string>{"CrLf", "\r\n"}, {"Cr", "\r"}}) {
    const std::string end = lineEnd;
    rows.push_back({"Catalogue" + name + "AcrossReadBuffers",
                    [end](Arrangement&) {
                      WriteFile(CatalogueFileName,
                                LineEndsAcrossBuffers(CatalogueHeader, DefaultStarLines(), 133, end));
                    },
                    "", L::Good, ""});
    rows.push_back({"Figure" + name + "AcrossReadBuffers",
                    [end](Arrangement&) {
                      WriteFile("figure.txt", LineEndsAcrossBuffers(";", {DefaultFigureLines()[0]}, 17, end));
                    },
                    "", L::Unchecked, "",
                    [] {
                      // Every segment line gave the same line, and none was lost or split.
                      const std::string figure = ReadFile("figure.txt");
                      const std::string lines = ReadFile("out.cln");
                      ASSERT_EQ(lines.size() % 36, 0u);
                      const std::size_t segments = lines.size() / 36;
                      EXPECT_GT(segments, 10000u);
                      std::string same;
                      for (std::size_t i = 0; i < segments; ++i) same += lines.substr(0, 36);
                      EXPECT_TRUE(lines == same) << "the segments gave different lines";
                      const auto lineEnds = std::count(figure.begin(), figure.end(), '\r');
                      EXPECT_EQ(static_cast<std::size_t>(lineEnds), segments + 1);  // and the comment
                    }});
  }

  // Names that are folders.
  rows.push_back({"FigureFileNameIsAFolder",
                  [](Arrangement& a) {
                    fs::create_directory("folder");
                    a.texts.figure = "folder";
                  },
                  "Is a directory", L::Earlier, EarlierLog});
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
                    OpenToNobody(a);
                    fs::create_directory("locked");
                    fs::permissions("locked", fs::perms::owner_all | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read |
                                                  fs::perms::others_exec);
                    a.texts.lineFile = "locked/out.cln";
                  },
                  "Access denied", L::Earlier, EarlierLog});
  rows.push_back({"WritableLineFileInAReadOnlyFolderIsWrittenInPlace",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::create_directory("locked");
                    fs::copy_file("out.cln", "locked/out.cln");
                    fs::permissions("locked/out.cln", fs::status("out.cln").permissions());
                    fs::permissions("locked", fs::perms::owner_all | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read |
                                                  fs::perms::others_exec);
                    a.texts.lineFile = "locked/out.cln";
                  },
                  "", L::Good, ""});
  rows.push_back({"ReadOnlyLineFile",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions("out.cln", fs::perms::owner_read | fs::perms::group_read |
                                                   fs::perms::others_read);
                  },
                  "Access denied", L::Earlier, EarlierLog});
  rows.push_back({"ReadOnlyErrorLogAfterTheLineFileWasOpened",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions("Error.txt", fs::perms::owner_read | fs::perms::group_read |
                                                     fs::perms::others_read);
                  },
                  "Access denied", L::Earlier, EarlierLog});
  rows.push_back({"FigureFileNobodyMayRead",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions("figure.txt", fs::perms::owner_read | fs::perms::owner_write);
                  },
                  "Access denied", L::Earlier, EarlierLog});

  // A disk that fills: the failure carries the system's message.
  rows.push_back({"LineFileOnAFullDevice",
                  [](Arrangement& a) { a.texts.lineFile = "/dev/full"; },
                  "No space left on device", L::Unchecked, "",
                  [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }});

  // A symbolic link: followed, and kept.
  const auto linkToElsewhere = [](Arrangement& a) {
    fs::create_directory("elsewhere");
    WriteFile("elsewhere/target.cln", EarlierLines);
    fs::create_symlink("elsewhere/target.cln", "link.cln");
    a.texts.lineFile = "link.cln";
    a.folders.push_back("elsewhere");
  };
  rows.push_back({"LineFileIsASymbolicLink", linkToElsewhere, "", L::Good, "",
                  [] {
                    EXPECT_TRUE(fs::is_symlink("link.cln"));
                    EXPECT_EQ(fs::read_symlink("link.cln"), "elsewhere/target.cln");
                  }});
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

  // Names with blanks and bytes that are not UTF-8, and names at the limit.
  const std::string oddFigure = "my figure \xff\xfe.txt";
  const std::string oddLines = "line file \xe9\x80 out.cln";
  rows.push_back({"NamesWithBlanksAndNonUtf8Bytes",
                  [oddFigure, oddLines](Arrangement& a) {
                    fs::rename("figure.txt", oddFigure);
                    a.texts = {oddFigure, oddLines, "2000"};
                  },
                  "", L::Good, ""});
  rows.push_back({"FolderNameWithBlanksAndNonUtf8Bytes",
                  [](Arrangement& a) {
                    fs::create_directory("a folder \xc3\x28");
                    a.texts.lineFile = "a folder \xc3\x28/out put.cln";
                  },
                  "", L::Good, ""});
  rows.push_back({"NonUtf8LineFileNameAndTheEpochFails",
                  [oddLines](Arrangement& a) { a.texts = {"figure.txt", oddLines, ""}; },
                  InvalidFloat(""), L::Earlier, ""});
  rows.push_back({"FigureFileNameOf255Bytes",
                  [](Arrangement& a) {
                    fs::rename("figure.txt", Figure255);
                    a.texts.figure = Figure255;
                  },
                  "", L::Good, ""});
  rows.push_back({"FigureFileNameOf256Bytes",
                  [](Arrangement& a) { a.texts.figure = "f" + Figure255; }, "File name too long",
                  L::Earlier, EarlierLog});
  rows.push_back({"LineFileNameOf255Bytes", [](Arrangement& a) { a.texts.lineFile = Name255; }, "",
                  L::Good, ""});
  rows.push_back({"LineFileNameOf255BytesReplacingAnEarlierOne",
                  [](Arrangement& a) {
                    WriteFile(Name255, EarlierLines);
                    a.texts.lineFile = Name255;
                  },
                  "", L::Good, ""});
  rows.push_back({"LineFileNameOf255BytesAndTheEpochFails",
                  [](Arrangement& a) {
                    WriteFile(Name255, EarlierLines);
                    a.texts = {"figure.txt", Name255, "1e"};
                  },
                  InvalidFloat("1e"), L::Earlier, ""});
  rows.push_back({"LineFileNameOf256Bytes", [](Arrangement& a) { a.texts.lineFile = Name256; },
                  "File name too long", L::Earlier, EarlierLog});

  // Epoch texts.
  for (const char* text : {"1e400", "-1e400", "1e5000", "-1e5000"}) {
    rows.push_back({std::string("Epoch_") + (text[0] == '-' ? "minus_" : "") + (text + (text[0] == '-')),
                    [text](Arrangement& a) { a.texts.epoch = text; }, Overflow, L::Earlier, ""});
  }
  const std::pair<const char*, const char*> invalid[] = {
      {"nan", "nan"},  {"inf", "inf"},        {"0x10", "0x10"}, {"2000_comma_0", "2000,0"},
      {"empty", ""},   {"1e", "1e"},          {"e5", "e5"},     {"blank_inside", "20 00"},
      {"two_points", "2000.0.0"}, {"comma_only", ","}};
  for (const auto& [name, text] : invalid) {
    const std::string epoch = text;
    rows.push_back({std::string("Epoch_") + name, [epoch](Arrangement& a) { a.texts.epoch = epoch; },
                    InvalidFloat(epoch), L::Earlier, ""});
  }
  const std::pair<const char*, const char*> valid[] = {
      {"blanks_around_2000", " 2000 "}, {"plus_2000_point", "+2000."}, {"tab_2e3_CR", "\t2e3\r"}};
  for (const auto& [name, text] : valid) {
    const std::string epoch = text;
    rows.push_back({std::string("Epoch_") + name, [epoch](Arrangement& a) { a.texts.epoch = epoch; },
                    "", L::Good, ""});
  }
  rows.push_back({"Epoch_point_5e3", [](Arrangement& a) { a.texts.epoch = ".5e3"; }, "",
                  L::GoodAt500, ""});

  // Motion that overflows: at a huge epoch the moved point leaves the range.
  for (const char* epoch : {"1e300", "-1e300", "1e307"}) {
    rows.push_back({std::string("StarMotionOverflowsAtEpoch_") + (epoch[0] == '-' ? "minus_" : "") +
                        (epoch + (epoch[0] == '-')),
                    [epoch](Arrangement& a) { a.texts.epoch = epoch; }, Overflow, L::Earlier, ""});
  }
  rows.push_back({"OverflowAfterAMissingStarKeepsTheLoggedLine",
                  [](Arrangement& a) {
                    WriteFile("figure.txt", "Ori     12      1\n" + Joined(DefaultFigureLines()));
                    a.texts.epoch = "1e300";
                  },
                  Overflow, L::Earlier, "HR12 not in Hipparcos, ignoring this point.\n"});

  // The catalogue and the error log as the failing file.
  rows.push_back({"CatalogueMissing", [](Arrangement&) { fs::remove(CatalogueFileName); },
                  "File not found", L::Earlier, ""});
  rows.push_back({"CatalogueIsAFolder",
                  [](Arrangement&) {
                    fs::remove(CatalogueFileName);
                    fs::create_directory(CatalogueFileName);
                  },
                  "Is a directory", L::Earlier, ""});
  rows.push_back({"CatalogueNobodyMayRead",
                  [](Arrangement& a) {
                    OpenToNobody(a);
                    fs::permissions(CatalogueFileName, fs::perms::owner_read | fs::perms::owner_write);
                  },
                  "Access denied", L::Earlier, ""});
  rows.push_back({"ErrorLogIsAFolder",
                  [](Arrangement&) {
                    fs::remove("Error.txt");
                    fs::create_directory("Error.txt");
                  },
                  "Is a directory", L::Earlier, std::nullopt});
  // The log is written only when a star is missing, and fails when it is closed.
  rows.push_back({"ErrorLogOnAFullDevice",
                  [](Arrangement&) {
                    fs::remove("Error.txt");
                    fs::create_symlink("/dev/full", "Error.txt");
                    WriteFile("figure.txt", "Ori     12      1\n" + Joined(DefaultFigureLines()));
                  },
                  "No space left on device", L::Earlier, std::nullopt,
                  [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }});

  // Catalogue values at the edge of the range.
  const std::pair<const char*, std::string> hugeStars[] = {
      {"RightAscensionBeyondDouble", StarLine(7, "1e400", "2")},
      {"DeclinationBeyondExtended", StarLine(7, "1", "-1e5000")},
      {"ProperMotionBeyondDouble", StarLine(7, "1", "2", "1", "1e400")},
      {"ParallaxBeyondDouble", StarLine(7, "1", "2", "", "", "1e400")},
  };
  for (const auto& [name, line] : hugeStars) {
    const std::string star = line;
    rows.push_back({std::string("Catalogue") + name, [star](Arrangement&) { AddStarLines({star}); },
                    Overflow, L::Earlier, ""});
  }
  const std::pair<const char*, std::string> fastStars[] = {
      {"HugeProperMotion", StarLine(2, "10", "20", "-1e300", "1e300")},
      {"HugeParallaxAndRadialVelocity", StarLine(2, "10", "20", "1", "1", "1e300", "-1e300")},
  };
  for (const auto& [name, line] : fastStars) {
    const std::string star = line;
    rows.push_back({std::string("StarWith") + name + "OverflowsAtEpoch2000",
                    [star](Arrangement&) { AddStarLines({star}); }, Overflow, L::Earlier, ""});
  }

  // Empty names, and names that lead elsewhere.
  rows.push_back({"FigureFileNameEmpty", [](Arrangement& a) { a.texts.figure = ""; }, "File not found",
                  L::Earlier, EarlierLog});
  rows.push_back({"LineFileNameEmpty", [](Arrangement& a) { a.texts.lineFile = ""; }, "File not found",
                  L::Earlier, EarlierLog});
  rows.push_back({"FigureFileIsAnEmptyDevice", [](Arrangement& a) { a.texts.figure = "/dev/null"; }, "",
                  L::Unchecked, "", [] { EXPECT_EQ(ReadFile("out.cln"), ""); }});
  rows.push_back({"LineFileIsALinkToAFolder",
                  [](Arrangement& a) {
                    fs::create_directory("folder");
                    fs::create_directory_symlink("folder", "link.cln");
                    a.texts.lineFile = "link.cln";
                  },
                  "Is a directory", L::Unchecked, EarlierLog,
                  [] { EXPECT_TRUE(fs::is_empty("folder")); }});
  rows.push_back({"LineFileIsALinkIntoAMissingFolder",
                  [](Arrangement& a) {
                    fs::create_symlink("nofolder/out.cln", "link.cln");
                    a.texts.lineFile = "link.cln";
                  },
                  "File not found", L::Unchecked, EarlierLog,
                  [] { EXPECT_FALSE(fs::exists("nofolder")); }});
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

// gtest prints a row by its name.
void PrintTo(const BadInput& row, std::ostream* out) { *out << row.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  // The line files of the default files at epochs 2000 and 500.
  static void SetUpTestSuite() {
    const TempDir dir;
    WriteDefaults();
    good_ = new std::string(Reference("2000"));
    goodAt500_ = new std::string(Reference("500"));
  }
  static void TearDownTestSuite() {
    delete good_;
    delete goodAt500_;
  }

  static const std::string& Good() { return *good_; }
  static const std::string& GoodAt500() { return *goodAt500_; }

 private:
  static std::string Reference(const std::string& epoch) {
    HardeningTexts texts;
    texts.epoch = epoch;
    const HardeningOutcome outcome = RunHere(texts);
    if (!outcome.failure.empty()) throw std::runtime_error("the default files fail: " + outcome.failure);
    const std::string lines = ReadFile("out.cln");
    if (lines.size() != 2 * 36) throw std::runtime_error("the default files give no two lines");
    return lines;
  }

  static std::string* good_;
  static std::string* goodAt500_;
};

std::string* BadInputTest::good_ = nullptr;
std::string* BadInputTest::goodAt500_ = nullptr;

// Long texts are compared by size and first difference, not printed whole.
void ExpectSameText(const std::string& seen, const std::string& wanted, const char* what) {
  if (seen == wanted) return;
  std::size_t at = 0;
  while (at < seen.size() && at < wanted.size() && seen[at] == wanted[at]) ++at;
  ADD_FAILURE() << what << " differs at byte " << at << " (sizes " << seen.size() << " and "
                << wanted.size() << "):\n  seen:   \"" << seen.substr(at > 20 ? at - 20 : 0, 80)
                << "\"\n  wanted: \"" << wanted.substr(at > 20 ? at - 20 : 0, 80) << "\"";
}

// The process locale for the life of the object.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : set_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~LocaleScope() { std::setlocale(LC_ALL, "C"); }
  bool set() const { return set_; }

 private:
  bool set_;
};

// Every row runs under a decimal-comma locale; the references were made in "C".
TEST_P(BadInputTest, GivesItsMessageAndLeavesTheFiles) {
  const BadInput& row = GetParam();
  const LocaleScope german("de_DE.UTF-8");
  ASSERT_TRUE(german.set()) << "de_DE.UTF-8 is not installed";
  const TempDir dir;
  WriteDefaults();
  Arrangement a;
  row.arrange(a);

  const fs::path lineFile = a.texts.lineFile;
  std::vector<fs::path> folders = a.folders;
  if (!lineFile.empty() && lineFile.string().rfind("/dev/", 0) != 0) {
    folders.push_back(lineFile.has_parent_path() ? lineFile.parent_path() : fs::path("."));
  }
  std::error_code tooLong;  // a name of 256 bytes cannot even be looked at
  const bool lineFileExisted = fs::is_regular_file(lineFile, tooLong);
  const std::string lineFileBefore = lineFileExisted ? ReadFile(lineFile) : "";
  const auto before = Snapshot(folders);
  std::map<fs::path, std::set<std::string>> entriesBefore;
  for (const fs::path& folder : folders) {
    if (fs::is_directory(folder)) entriesBefore[folder] = Entries(folder);
  }

  const HardeningOutcome outcome = a.asNobody ? RunAsNobody(a.texts) : RunHere(a.texts);

  ExpectSameText(outcome.failure, row.failure, "the failure message");
  const std::vector<std::string> statuses =
      row.failure.empty() ? std::vector<std::string>{"", "Completed!"} : std::vector<std::string>{""};
  EXPECT_EQ(outcome.statuses, statuses);

  switch (row.lineFile) {
    case LineFileAfter::Earlier:
      EXPECT_EQ(fs::is_regular_file(lineFile, tooLong), lineFileExisted);
      if (lineFileExisted) ExpectSameText(ReadFile(lineFile), lineFileBefore, "the line file");
      break;
    case LineFileAfter::Good:
      ExpectSameText(ReadFile(lineFile), Good(), "the line file");
      break;
    case LineFileAfter::GoodAt500:
      ExpectSameText(ReadFile(lineFile), GoodAt500(), "the line file");
      break;
    case LineFileAfter::Unchecked:
      break;
  }
  if (row.errorLog) {
    EXPECT_EQ(ReadFile("Error.txt"), *row.errorLog);
  }

  // Nothing else changed, and nothing new was left behind.
  const fs::path errorLog = fs::path(".") / "Error.txt";
  for (const auto& [path, bytes] : before) {
    if (fs::equivalent(path, errorLog) ||
        (fs::exists(lineFile, tooLong) && fs::equivalent(path, lineFile))) {
      continue;
    }
    EXPECT_TRUE(fs::exists(path) && ReadFile(path) == bytes) << path << " changed";
  }
  for (const auto& [folder, names] : entriesBefore) {
    for (const std::string& name : Entries(folder)) {
      const bool expected = names.count(name) == 1 || name == "Error.txt" ||
                            name == lineFile.filename().string();
      EXPECT_TRUE(expected) << "the run left \"" << name << "\" in " << folder;
    }
  }
  if (row.alsoCheck) row.alsoCheck();
}

// The rows about split line ends mean what they say.
TEST(LineEndsAcrossBuffers, PutsALineEndJustBeforeEveryBoundary) {
  for (const std::string lineEnd : {"\r\n", "\r"}) {
    const std::string bytes = LineEndsAcrossBuffers(";", DefaultStarLines(), 133, lineEnd);
    for (std::size_t boundary = 4096; boundary <= 256 * 1024; boundary *= 2) {
      ASSERT_GT(bytes.size(), boundary);
      EXPECT_EQ(bytes.substr(boundary - 1, lineEnd.size()), lineEnd) << boundary;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace
}  // namespace vazivirire1::testing
