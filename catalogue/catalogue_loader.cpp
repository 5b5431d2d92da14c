#include "catalogue/catalogue_loader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "astrometry/constants.h"
#include "catalogue/fixed_field.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "files/file_failure.h"
#include "files/quoting_failure.h"
#include "files/text_file_reader.h"

namespace vazivirire1 {

namespace {

// Columns of the catalogue fields, from 1, both inclusive.
struct Columns {
  std::int32_t first;
  std::int32_t last;
};
constexpr Columns HrColumns{27, 30};
constexpr Columns RaColumns{49, 60};        // degrees
constexpr Columns DeColumns{62, 73};        // degrees
constexpr Columns PmraColumns{82, 89};      // milliarcseconds per year, times cos(de)
constexpr Columns PmdeColumns{91, 98};      // milliarcseconds per year
constexpr Columns ParallaxColumns{75, 80};  // milliarcseconds
constexpr Columns RvColumns{127, 133};      // kilometres per second
constexpr Columns VmagColumns{17, 21};      // visual magnitude, for the chart only

// The fields are read in 16-byte blocks from the line in the reader's buffer
// (fixed_field.h): each lies within 16 columns and after column 16.
constexpr bool FitsBlock(Columns columns) {
  return columns.first > 16 && columns.last - columns.first < 16;
}
static_assert(FitsBlock(HrColumns) && FitsBlock(RaColumns) && FitsBlock(DeColumns) &&
                  FitsBlock(PmraColumns) && FitsBlock(PmdeColumns) && FitsBlock(ParallaxColumns) &&
                  FitsBlock(RvColumns) && FitsBlock(VmagColumns),
              "every field fits one block");
static_assert(TextFileReader::LinePadding >= 16, "a block may reach 16 bytes past the line");

// The HR number of the line, 0 when the field does not convert.
std::int32_t HrField(std::string_view line) {
  return IntegerField(line, HrColumns.first, HrColumns.last).value_or(0);
}

// A real field, read in the 80-bit format and rounded to double at once;
// fallback when the text does not convert.
inline double RealFieldOr(std::string_view line, Columns columns, double fallback) {
  return RealField(line, columns.first, columns.last).value_or(fallback);
}

// 1 when the field reads as a PlainNumber, else 0: the results of a line's
// fields are and-ed, not chained, so that every field is scanned.
inline unsigned ReadPlain(std::string_view line, Columns columns, bool blankIsZero,
                          PlainNumber& number) {
  return ReadPlainNumber(line, columns.first, columns.last, blankIsZero, number) ? 1u : 0u;
}

// A field's double times pi/180 in the 80-bit format, rounded to double. The
// double is finite (a field past the range fails as it is read), so the
// product, below it in magnitude, cannot overflow.
inline double DegreesToRadians(double degrees) {
  return static_cast<double>(static_cast<long double>(degrees) * RadiansPerDegree);
}

// The same for milliarcseconds, divided by 1000 and by 3600 in that order.
inline double MilliarcsecondsToRadians(double mas) {
  return static_cast<double>(((static_cast<long double>(mas) * RadiansPerDegree) / 1000.0L) /
                             3600.0L);
}

void Store(StarEntry& star, double ra, double de, double pmra, double pmde, double parallax,
           double rv) {
  star.ra = DegreesToRadians(ra);
  star.de = DegreesToRadians(de);
  star.pmra = MilliarcsecondsToRadians(pmra);
  star.pmde = MilliarcsecondsToRadians(pmde);
  star.parallax = parallax / 1000.0;
  star.rv = rv;
}

[[noreturn]] void FailLine(const char* prefix, std::string_view line) {
  throw QuotingFailure(prefix + std::string(line));
}

// A line with a field that is neither plain nor a blank motion: every field
// read by the general rule, failures in the order of the fields.
void LoadLineCarefully(StarEntry& star, std::string_view line) {
  const double ra = RealFieldOr(line, RaColumns, MissingValue);
  if (ra == MissingValue) FailLine("ar ", line);
  const double de = RealFieldOr(line, DeColumns, MissingValue);
  if (de == MissingValue) FailLine("de ", line);
  const double pmra = RealFieldOr(line, PmraColumns, 0.0);
  const double pmde = RealFieldOr(line, PmdeColumns, 0.0);
  const double parallax = RealFieldOr(line, ParallaxColumns, 0.0);
  const double rv = RealFieldOr(line, RvColumns, 0.0);
  Store(star, ra, de, pmra, pmde, parallax, rv);
}

// The visual magnitude, NaN when the field is blank, does not read or lies
// beyond the doubles; it never fails the load.
double Magnitude(std::string_view line) {
  try {
    return RealField(line, VmagColumns.first, VmagColumns.last)
        .value_or(std::numeric_limits<double>::quiet_NaN());
  } catch (const std::runtime_error&) {  // beyond any magnitude: none
    return std::numeric_limits<double>::quiet_NaN();
  }
}

// The lines of the catalogue into table (and magnitudes, hipStars and
// hipNumbers);
// lineNumber and
// inContent follow the reading for the failure's place.
void LoadLines(StarTable& table, std::vector<double>* magnitudes, HipStars* hipStars,
               std::vector<std::int32_t>* hipNumbers, const std::string& fileName,
               std::int64_t& lineNumber, bool& inContent) {
  TextFileReader file(fileName);
  file.ReadLineView();  // the header
  for (;;) {
    inContent = false;
    if (file.AtEnd()) break;
    // Viewed in the reader's buffer, with the padding the blocks need.
    ++lineNumber;
    const std::string_view line = file.ReadLineView();
    inContent = true;

    // Zero, a negative number and text that does not convert fail alike;
    // nothing outside the table's slots is written.
    const std::int32_t hr = HrField(line);
    if (hr <= 0 || !StarTable::HasSlot(hr)) FailLine("hrn ", line);
    // Only a line that read whole writes its slot; the last line wins.
    StarEntry& star = table[hr];
    if (magnitudes != nullptr) (*magnitudes)[static_cast<std::size_t>(hr)] = Magnitude(line);
    if (hipNumbers != nullptr) (*hipNumbers)[static_cast<std::size_t>(hr)] = HipNumber(line);

    // Every field is scanned before any is divided; the line is stored from
    // the plain numbers only when all six are plain. A plain position cannot
    // be MissingValue, and a blank motion is 0, as the general rule reads
    // them.
    PlainNumber ra;
    PlainNumber de;
    PlainNumber pmra;
    PlainNumber pmde;
    PlainNumber parallax;
    PlainNumber rv;
    const unsigned plain =
        ReadPlain(line, RaColumns, false, ra) & ReadPlain(line, DeColumns, false, de) &
        ReadPlain(line, PmraColumns, true, pmra) & ReadPlain(line, PmdeColumns, true, pmde) &
        ReadPlain(line, ParallaxColumns, true, parallax) & ReadPlain(line, RvColumns, true, rv);
    if (plain == 0) {
      LoadLineCarefully(star, line);
    } else {
      Store(star, PlainDouble(ra), PlainDouble(de), PlainDouble(pmra), PlainDouble(pmde),
            PlainDouble(parallax), PlainDouble(rv));
    }
    if (hipStars != nullptr) hipStars->AddLine(line, hr, star, Magnitude(line));
  }
  file.Close();
}

}  // namespace

void LoadStarCatalogue(StarTable& table, const std::string& fileName,
                       std::vector<double>* magnitudes, HipStars* hipStars,
                       std::vector<std::int32_t>* hipNumbers) {
  // Emptied before the file is opened, so a missing file leaves no star.
  table.Clear();
  if (hipStars != nullptr) hipStars->Clear();
  if (magnitudes != nullptr) {
    magnitudes->assign(LastHR + 1, std::numeric_limits<double>::quiet_NaN());
  }
  if (hipNumbers != nullptr) hipNumbers->assign(LastHR + 1, 0);
  // The line being read, and whether its content is being read (a failure
  // then names the line).
  std::int64_t lineNumber = 1;
  bool inContent = false;
  try {
    LoadLines(table, magnitudes, hipStars, hipNumbers, fileName, lineNumber, inContent);
  } catch (const std::runtime_error& failure) {
    ThrowInFile(failure, fileName, inContent ? lineNumber : 0);
  }
}

}  // namespace vazivirire1
