// Rows about what the files hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/float_overflow.h"
#include "hardening_files.h"
#include "support/catalogue_line.h"
#include "support/temp_dir.h"

namespace vazivirire1::testing {

namespace {

const std::string Overflow = FloatOverflowMessage;
// 1048576 bytes, four times the largest read boundary (256 * 1024) that the line-end rows are
// checked for.
const std::string LongMiddle(1 << 20, 'x');

// What what() gives back of a message: a C string ends at the first NUL.
std::string UpToNul(const std::string& message) { return message.substr(0, message.find('\0')); }

}  // namespace

// The arrange functions run much later, one per test, after this function has returned. So they
// capture copies of its locals, never references. An expected log of "" is a real check:
// WriteDefaults leaves a line in "Error.txt", which the run has to clear.
std::vector<BadInput> ContentRows() {
  using L = LineFileAfter;
  std::vector<BadInput> rows;

  // Lines of 1 MB, in every file and in the epoch.
  rows.push_back({"CatalogueLineOf1MBBeyondItsColumns",
                  [](Arrangement&) {
                    std::vector<std::string> stars = DefaultStarLines();
                    // Padding to 133 bytes first makes the x's start at column 134. The
                    // subtraction is unsigned, so the star line must not be longer than 133 bytes
                    // already.
                    stars[1] += std::string(133 - stars[1].size(), ' ') + LongMiddle;
                    WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(stars));
                  },
                  "", L::Good, ""});
  // The message quotes the rejected line in full, so the expected text is itself over 1 MB long.
  rows.push_back({"CatalogueLineOf1MBThatIsNoStar",
                  [](Arrangement&) { AddStarLines({LongMiddle}); }, "hrn " + LongMiddle, L::Earlier,
                  ""});
  rows.push_back({"CatalogueOfOneLineWithHr0",
                  [](Arrangement&) {
                    // 0 is a well-formed number but no valid HR number, and it gets the same "hrn"
                    // message as text that is no number at all.
                    WriteFile(CatalogueFileName, std::string(CatalogueHeader) + "\n" +
                                                     StarLine({"0", "1", "2"}) + "\n");
                  },
                  "hrn " + StarLine({"0", "1", "2"}), L::Earlier, ""});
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
                    // One long line stands before each segment line, so a skip that stops too
                    // early or too late would spoil the segment after it.
                    WriteFile("figure.txt", ";" + LongMiddle + "\n" + lines[0] + "\n" +
                                                std::string(1 << 20, '\t') + "\n" + lines[1] +
                                                "\n");
                  },
                  "", L::Good, ""});
  rows.push_back({"EpochWith1MBOfBlanksAround",
                  [](Arrangement& a) {
                    // 524288 spaces before and 524288 tabs after the four digits make up the
                    // megabyte.
                    a.texts.epoch = std::string(1 << 19, ' ') + "2000" + std::string(1 << 19, '\t');
                  },
                  "", L::Good, ""});
  // A well-formed number, 2 followed by 1048576 zeros, so the failure is about its range and not
  // about its form.
  rows.push_back({"EpochOf1MBDigits",
                  [](Arrangement& a) { a.texts.epoch = "2" + std::string(1 << 20, '0'); }, Overflow,
                  L::Earlier, ""});
  // The digits alone would overflow, but the final x makes the text no number, and that is the
  // message expected.
  rows.push_back({"EpochOf1MBThatIsNoNumber",
                  [](Arrangement& a) { a.texts.epoch = std::string(1 << 20, '1') + "x"; },
                  InvalidFloat(std::string(1 << 20, '1') + "x"), L::Earlier, ""});

  // NUL bytes and bytes above 127 in every file.
  const std::string junk = std::string("\0\x80\xff\xfe", 4);
  rows.push_back({"NulAndHighBytesInColumnsTheCatalogueDoesNotRead",
                  [junk](Arrangement&) {
                    std::vector<std::string> stars = DefaultStarLines();
                    for (std::string& line : stars) {
                      // Four bytes replace four, so the fields to the right keep their columns.
                      line.replace(0, 4, junk);   // columns 1-4
                      line.replace(34, 4, junk);  // columns 35-38, the name
                      // Fills the line to 140 bytes, so the junk begins at column 141. As the
                      // subtraction is unsigned, the line must not be longer than that before.
                      line += std::string(140 - line.size(), ' ') + junk;
                    }
                    WriteFile(CatalogueFileName,
                              junk + CatalogueHeader + junk + "\n" + Joined(stars));
                  },
                  "", L::Good, ""});
  rows.push_back({"NulBytesAroundCatalogueFields",
                  [](Arrangement&) {
                    std::vector<std::string> stars = DefaultStarLines();
                    // A string index is the column less one. Each NUL lies beside a number that
                    // must still be read, so it has to count as a blank there.
                    stars[0][26] = '\0';  // column 27, before the HR number
                    stars[0][48] = '\0';  // column 49, before the right ascension
                    stars[0][73] = '\0';  // column 74, after the declination
                    WriteFile(CatalogueFileName, Joined({CatalogueHeader}) + Joined(stars));
                  },
                  "", L::Good, ""});
  const std::string highHr = [] {
    std::string line = StarLine({"7", "1", "2"});
    line[27] = '\xe9';  // HR field "\xe97"
    return line;
  }();
  rows.push_back({"HighByteInTheHrField", [highHr](Arrangement&) { AddStarLines({highHr}); },
                  "hrn " + highHr, L::Earlier, ""});
  const std::string nulRa = [] {
    std::string line = StarLine({"7", "180.5", "2"});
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
                      // These are the bytes 0x80 and 0xff, without the NUL. High bytes are not
                      // trimmed from a star number, as the row HighByteInAStarNumber shows, so
                      // this row passes only if the first number's field ends before column 11.
                      l.replace(10, 2, junk.substr(1, 2));       // columns 11-12
                      bytes += l + junk + junk + "\n";
                    }
                    WriteFile("figure.txt", bytes);
                  },
                  "", L::Good, ""});
  rows.push_back({"FigureLineOfNulAndControlBytesOnly",
                  [](Arrangement&) {
                    // The length 8 is needed because the literal begins with a NUL and would
                    // otherwise give an empty string. The bytes 0x01 and 0x1f must count as blank
                    // too, or the line would be taken for a segment.
                    WriteFile("figure.txt",
                              std::string("\0\0\x01\x1f \t\0\n", 8) + Joined(DefaultFigureLines()));
                  },
                  "", L::Good, ""});
  // The literals are split after \xe9 because a hex escape takes every hex digit that follows:
  // "\xe912" would be one escape, not a byte and the text 12.
  rows.push_back({"HighByteInAStarNumber",
                  [](Arrangement&) {
                    WriteFile("figure.txt",
                              "Ori   \xe9"
                              "12      1\n");
                  },
                  InvalidInteger("\xe9"
                                 "12"),
                  L::Earlier, ""});
  rows.push_back({"BadStarNumberAfterALoggedStar",
                  [](Arrangement&) {
                    // HR 12 has to come before the bad line, so that its message is logged before
                    // the run fails. The log keeps that message, while the line file keeps its
                    // earlier bytes although good segments came in between.
                    WriteFile("figure.txt",
                              "Ori     12      1\n" + Joined(DefaultFigureLines()) + "Ori  x\n");
                  },
                  InvalidInteger("x"), L::Earlier, LoggedHr12});
  rows.push_back({"HighByteInTheEpoch", [](Arrangement& a) { a.texts.epoch = "2000\xe9"; },
                  InvalidFloat("2000\xe9"), L::Earlier, ""});
  // The length 7 counts both NULs; without it the text would end at the first one and be empty.
  rows.push_back({"NulAndTabAroundTheEpoch",
                  [](Arrangement& a) { a.texts.epoch = std::string("\0\t2000\0", 7); }, "", L::Good,
                  ""});
  rows.push_back({"EarlierFilesOfNulAndHighBytes",
                  [junk](Arrangement&) {
                    // The good lines and an empty log are expected exactly, so no byte of the
                    // earlier contents may survive.
                    WriteFile("out.cln", junk + "\n" + junk);
                    WriteFile("Error.txt", junk);
                  },
                  "", L::Good, ""});

  // Many lines.
  rows.push_back(
      {"CatalogueOf100000Lines",
       [](Arrangement&) {
         std::string bytes = Joined({CatalogueHeader});
         // 99997 lines here and the three default stars make 100000. The HR numbers run from 1 to
         // 9999 and start again, so each turns up about ten times: i = 9999 gives HR 1 once more,
         // at right ascension 279.5 and declination 9. The default stars must therefore come last
         // to give the good lines.
         for (int i = 0; i < 100000 - 3; ++i) {
           bytes += StarLine({std::to_string(1 + i % 9999), std::to_string(i % 360) + ".5",
                              std::to_string(i % 180 - 90), "12.5", "-3"}) +
                    "\n";
         }
         WriteFile(CatalogueFileName,
                   bytes + Joined(DefaultStarLines()));  // the last win
       },
       "", L::Good, ""});
  rows.push_back({"CatalogueOf100000LinesFailingOnTheLast",
                  [](Arrangement&) {
                    std::string bytes = Joined({CatalogueHeader}) + Joined(DefaultStarLines());
                    // Three default stars, 99996 lines here and the failing one make 100000. HR 1,
                    // 2 and 3 are overwritten on the way, which does not matter because the run
                    // gives no lines.
                    for (int i = 0; i < 100000 - 4; ++i)
                      bytes += StarLine({std::to_string(1 + i % 9999), "1", "2"}) + "\n";
                    // The empty declination is what fails, hence "de" in the message.
                    WriteFile(CatalogueFileName, bytes + StarLine({"4", "1", ""}) + "\n");
                  },
                  "de " + StarLine({"4", "1", ""}), L::Earlier, ""});

  // Line ends split between two reads of the file.
  for (const auto& [name, lineEnd] :
       {std::pair<std::string, std::string>{"CrLf", "\r\n"}, {"Cr", "\r"}}) {
    // A lambda cannot capture a structured binding before C++20, so the value goes into a plain
    // string first. The loops below copy their texts for the same reason.
    const std::string end = lineEnd;
    // At a boundary of 4096 the CR is byte 4095, the last of one read, and the LF is byte 4096,
    // the first of the next. The pair must still count as one line end, and a lone CR there as a
    // full one.
    rows.push_back({"Catalogue" + name + "AcrossReadBuffers",
                    [end](Arrangement&) {
                      WriteFile(
                          CatalogueFileName,
                          LineEndsAcrossBuffers(CatalogueHeader, DefaultStarLines(), 133, end));
                    },
                    "", L::Good, ""});
    rows.push_back(
        {"Figure" + name + "AcrossReadBuffers",
         [end](Arrangement&) {
           // A single segment line is repeated, so the output has far more than the two lines of
           // the references and the row must check it by itself.
           WriteFile("figure.txt", LineEndsAcrossBuffers(";", {DefaultFigureLines()[0]}, 17, end));
         },
         "", L::Unchecked, "",
         [] {
           // Every segment line gave the same line, and none was lost or split.
           const std::string figure = ReadFile("figure.txt");
           const std::string lines = ReadFile("out.cln");
           ASSERT_EQ(lines.size() % 36, 0u);
           const std::size_t segments = lines.size() / 36;
           // Without this an empty line file would pass: 0 is a multiple of 36, and two empty
           // strings are equal.
           EXPECT_GT(segments, 10000u);
           std::string same;
           for (std::size_t i = 0; i < segments; ++i) same += lines.substr(0, 36);
           EXPECT_TRUE(lines == same) << "the segments gave different lines";
           // Both kinds of line end hold exactly one CR, so counting CRs counts the lines of the
           // figure file.
           const auto lineEnds = std::count(figure.begin(), figure.end(), '\r');
           EXPECT_EQ(static_cast<std::size_t>(lineEnds), segments + 1);  // and the comment
         }});
  }

  // Epoch texts.
  // An epoch that fails does so after the catalogue is loaded.
  const auto epochFailure = [&rows](BadInput row) {
    // Makes the test look up HR 1, 2 and 3 in the table it gave to the run. A run as nobody is not
    // given that table, so such a row cannot use this flag.
    row.catalogueLoaded = true;
    rows.push_back(std::move(row));
  };
  // 1e400 is beyond a double but within an 80-bit extended float, and 1e5000 is beyond both, so
  // overflow is tried at either width. In the row name a minus is spelled out and skipped by
  // moving the pointer one on, as gtest allows only letters, digits and underscores there:
  // "-1e400" gives "Epoch_minus_1e400".
  for (const char* text : {"1e400", "-1e400", "1e5000", "-1e5000"}) {
    epochFailure(
        {std::string("Epoch_") + (text[0] == '-' ? "minus_" : "") + (text + (text[0] == '-')),
         [text](Arrangement& a) { a.texts.epoch = text; }, Overflow, L::Earlier, ""});
  }
  // Several of these would pass C's strtod, which takes "nan", "inf" and "0x10" and stops quietly
  // at a comma under the "C" locale. "2000,0" must fail even though the rows run under a
  // decimal-comma locale.
  const std::pair<const char*, const char*> invalid[] = {{"nan", "nan"},
                                                         {"inf", "inf"},
                                                         {"0x10", "0x10"},
                                                         {"2000_comma_0", "2000,0"},
                                                         {"blanks_around_2000_comma_0", " 2000,0 "},
                                                         {"2000_AD", "2000 AD"},
                                                         {"empty", ""},
                                                         {"1e", "1e"},
                                                         {"e5", "e5"},
                                                         {"blank_inside", "20 00"},
                                                         {"two_points", "2000.0.0"},
                                                         {"comma_only", ","}};
  for (const auto& [name, text] : invalid) {
    const std::string epoch = text;
    // The message quotes the epoch as typed, with its outer blanks: " 2000,0 " is not trimmed.
    epochFailure({std::string("Epoch_") + name, [epoch](Arrangement& a) { a.texts.epoch = epoch; },
                  InvalidFloat(epoch), L::Earlier, ""});
  }
  // All three mean 2000: blanks, tabs and a CR around the number are dropped, and a plus sign, a
  // bare final point and an exponent are accepted.
  const std::pair<const char*, const char*> valid[] = {
      {"blanks_around_2000", " 2000 "}, {"plus_2000_point", "+2000."}, {"tab_2e3_CR", "\t2e3\r"}};
  for (const auto& [name, text] : valid) {
    const std::string epoch = text;
    rows.push_back({std::string("Epoch_") + name,
                    [epoch](Arrangement& a) { a.texts.epoch = epoch; }, "", L::Good, ""});
  }
  // .5e3 is 500, with no digit needed before the point.
  rows.push_back(
      {"Epoch_point_5e3", [](Arrangement& a) { a.texts.epoch = ".5e3"; }, "", L::GoodAt500, ""});

  // Motion that overflows: at a huge epoch the moved point leaves the range.
  for (const char* epoch : {"1e300", "-1e300", "1e307"}) {
    // Unlike 1e400 above, these epochs fit in a double and are read without error; the overflow
    // comes only when the star is moved.
    epochFailure({std::string("StarMotionOverflowsAtEpoch_") + (epoch[0] == '-' ? "minus_" : "") +
                      (epoch + (epoch[0] == '-')),
                  [epoch](Arrangement& a) { a.texts.epoch = epoch; }, Overflow, L::Earlier, ""});
  }
  epochFailure({"OverflowAfterAMissingStarKeepsTheLoggedLine",
                [](Arrangement& a) {
                  // The segment with the missing star is first, so its message is in the log
                  // before a default star overflows.
                  WriteFile("figure.txt", "Ori     12      1\n" + Joined(DefaultFigureLines()));
                  a.texts.epoch = "1e300";
                },
                Overflow, L::Earlier, LoggedHr12});

  // Catalogue values at the edge of the range.
  const std::pair<const char*, std::string> hugeStars[] = {
      {"RightAscensionBeyondDouble", StarLine({"7", "1e400", "2"})},
      {"DeclinationBeyondExtended", StarLine({"7", "1", "-1e5000"})},
      {"ProperMotionBeyondDouble", StarLine({"7", "1", "2", "1", "1e400"})},
      {"ParallaxBeyondDouble", StarLine({"7", "1", "2", "", "", "1e400"})},
  };
  // The default figure does not use HR 7, so the failure comes from reading the value and not from
  // computing with it. That is before the catalogue is complete, hence no epochFailure here.
  for (const auto& [name, line] : hugeStars) {
    const std::string star = line;
    rows.push_back({std::string("Catalogue") + name, [star](Arrangement&) { AddStarLines({star}); },
                    Overflow, L::Earlier, ""});
  }
  const std::pair<const char*, std::string> fastStars[] = {
      {"HugeProperMotion", StarLine({"2", "10", "20", "-1e300", "1e300"})},
      {"HugeParallaxAndRadialVelocity", StarLine({"2", "10", "20", "1", "1", "1e300", "-1e300"})},
  };
  // These lines repeat HR 2 and replace the default star, as the last line of a number wins. 1e300
  // fits in a double, so the catalogue loads and the overflow comes from the computation.
  for (const auto& [name, line] : fastStars) {
    const std::string star = line;
    rows.push_back({std::string("StarWith") + name + "OverflowsAtEpoch2000",
                    [star](Arrangement&) { AddStarLines({star}); }, Overflow, L::Earlier, ""});
  }
  return rows;
}

}  // namespace vazivirire1::testing
