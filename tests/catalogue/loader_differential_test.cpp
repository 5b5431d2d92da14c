// LoadStarCatalogue against a reference load written the plain way (each
// field cut and trimmed as a text, read by the full decimal conversion):
// the two tables must be identical byte for byte, on the sample catalogue
// and on generated ones whose fields take every form the number rule allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/full_decimal.h"
#include "catalogue/number_text.h"
#include "files/text_file_reader.h"
#include "support/catalogue_line.h"
#include "support/temp_dir.h"

namespace vazivirire1 {
namespace {

using testing::StarFields;
using testing::StarLine;
using testing::TempDir;
using testing::WriteCatalogue;
using testing::WriteFile;

constexpr long double kPiOver180 = 0.01745329251994329576923690768488612713L;

std::string_view Field(std::string_view line, std::int32_t first, std::int32_t last) {
  return TrimControls(ColumnText(line, first, last));
}

double Real(std::string_view text, double fallback) {
  const std::optional<long double> value = ReadDecimalFull(text);
  return value ? RoundToDouble(*value) : fallback;
}

// The load step by step, every field through ReadDecimalFull.
void ReferenceLoad(StarTable& table) {
  table.Clear();
  TextFileReader file(CatalogueFileName);
  std::string line;
  file.ReadLine(line);
  while (!file.AtEnd()) {
    file.ReadLine(line);
    const std::int32_t hr = ReadInteger(Field(line, 27, 30)).value_or(0);
    if (!StarTable::HasSlot(hr)) {
      throw std::runtime_error("hrn " + line);
    }
    const double ra = Real(Field(line, 49, 60), MissingValue);
    if (ra == MissingValue) throw std::runtime_error("ar " + line);
    const double de = Real(Field(line, 62, 73), MissingValue);
    if (de == MissingValue) throw std::runtime_error("de " + line);
    const double pmra = Real(Field(line, 82, 89), 0.0);
    const double pmde = Real(Field(line, 91, 98), 0.0);
    const double parallax = Real(Field(line, 75, 80), 0.0);
    const double rv = Real(Field(line, 127, 133), 0.0);
    StarEntry& star = table[hr];
    star.ra = RoundToDouble(static_cast<long double>(ra) * kPiOver180);
    star.de = RoundToDouble(static_cast<long double>(de) * kPiOver180);
    star.pmra = RoundToDouble(((static_cast<long double>(pmra) * kPiOver180) / 1000.0L) / 3600.0L);
    star.pmde = RoundToDouble(((static_cast<long double>(pmde) * kPiOver180) / 1000.0L) / 3600.0L);
    star.parallax = parallax / 1000.0;
    star.rv = rv;
  }
  file.Close();
}

void ExpectSameTables() {
  auto got = std::make_unique<StarTable>();
  auto want = std::make_unique<StarTable>();
  LoadStarCatalogue(*got);
  ReferenceLoad(*want);
  for (int hr = FirstHR; hr <= LastHR; ++hr) {
    ASSERT_EQ(std::memcmp(&(*got)[hr], &(*want)[hr], sizeof(StarEntry)), 0) << "slot " << hr;
  }
}

TEST(LoaderDifferential, SampleCatalogueGivesTheSameTable) {
  TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(VZV_SAMPLE_DIR) / CatalogueFileName,
                             CatalogueFileName);
  ExpectSameTables();
}

// A number text of at most width bytes: digits around a point, signs,
// exponents, more digits than 64 bits hold, blanks and tabs around it; and
// for the motion fields, texts that do not convert.
class FieldTexts {
 public:
  explicit FieldTexts(std::uint64_t seed) : random_(seed) {}

  std::string Number(std::size_t width, bool mayFail) {
    for (;;) {
      std::string text = Candidate(mayFail);
      if (text.size() <= width) return text;
    }
  }

 private:
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

  std::string Candidate(bool mayFail) {
    if (mayFail && Below(10) == 0) {
      static const char* const bad[] = {"1,5", "abc", "1.2.3", "--1", "1e", ".", "+", "1 2"};
      return bad[Below(8)];
    }
    std::string text;
    if (Below(3) == 0) text += Below(2) == 0 ? "-" : "+";
    const std::size_t before = Below(5);
    const std::size_t after = Below(4) == 0 ? Below(12) : Below(9);
    if (Below(10) == 0) text += "0000";  // leading zeros count as digits
    text += Digits(before);
    if (after > 0 || before == 0 || Below(4) == 0)
      text += "." + Digits(after == 0 && before == 0 ? 1 : after);
    if (Below(8) == 0)
      text += (Below(2) == 0 ? "e" : "E") + std::string(Below(2) == 0 ? "-" : "") +
              std::to_string(Below(40));
    if (Below(10) == 0) text = (Below(2) == 0 ? " " : "\t") + text;
    if (Below(10) == 0) text += Below(2) == 0 ? " " : "\t";
    return text;
  }

  std::mt19937_64 random_;
};

TEST(LoaderDifferential, GeneratedCataloguesGiveTheSameTable) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    FieldTexts texts(seed);
    std::vector<StarFields> stars;
    for (int hr = 1; hr <= 9999; ++hr) {
      stars.push_back({std::to_string(hr), texts.Number(12, false), texts.Number(12, false),
                       texts.Number(8, true), texts.Number(8, true), texts.Number(6, true),
                       seed % 2 == 0 ? texts.Number(7, true) : ""});
    }
    WriteCatalogue(stars);
    ExpectSameTables();
  }
}

// Lines of every length past the declination, so that any motion field may
// be cut or missing, and motion fields left blank, in any order from line
// to line; each line starts with digits, as the catalogue's do.
TEST(LoaderDifferential, CutLinesAndBlankMotionsGiveTheSameTable) {
  for (std::uint64_t seed = 21; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    FieldTexts texts(seed);
    std::mt19937_64 random(seed);
    auto motion = [&](std::size_t width) {
      return random() % 4 == 0 ? std::string() : texts.Number(width, true);
    };
    std::string bytes = std::string(testing::CatalogueHeader) + "\n";
    for (int hr = 1; hr <= 9999; ++hr) {
      const StarFields star{std::to_string(hr),
                            texts.Number(12, false),
                            texts.Number(12, false),
                            motion(8),
                            motion(8),
                            motion(6),
                            motion(7)};
      std::string line = StarLine(star);
      line.replace(0, 6, std::to_string(100000 + hr));  // so that no blanks follow a cut line
      line.resize(std::min(line.size(), 73 + static_cast<std::size_t>(random() % 64)));
      bytes += line + "\n";
    }
    WriteFile(CatalogueFileName, bytes);
    ExpectSameTables();
  }
}

}  // namespace
}  // namespace vazivirire1
