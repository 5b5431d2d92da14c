// Extreme values that a catalogue line and the epoch can hold, each star
// carried by the propagation (its overflow read from the flags, as a run
// reads it) and by the step-by-step reference (its overflow found step by
// step): the same doubles, or an overflow in both; and a whole run on the
// star converts or fails with "Floating point overflow" as they say.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "astrometry/propagation.h"
#include "catalogue/catalogue_loader.h"
#include "reference_propagation.h"
#include "support/catalogue_line.h"
#include "support/figure_segment.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/windowless_run.h"

namespace vazivirire1::testing {
namespace {

enum class Outcome { Converts, Overflows };

// A star as its catalogue line gives it (degrees, mas per year, mas, km/s),
// the epoch typed, and what must come of it.
struct ExtremeRow {
  const char* name;
  StarFields star;
  const char* epoch;
  Outcome outcome;
  friend void PrintTo(const ExtremeRow& r, std::ostream* out) { *out << r.name; }
};

StarFields Star(const char* ra, const char* de, const char* pmra = "100", const char* pmde = "-50",
                const char* parallax = "50", const char* rv = "20") {
  return {"1", ra, de, pmra, pmde, parallax, rv};
}

const ExtremeRow ExtremeRows[] = {
    {"ra 1e-300 degrees", Star("1e-300", "20"), "2000", Outcome::Converts},
    {"ra minus 1e-300 degrees", Star("-1e-300", "20"), "2000", Outcome::Converts},
    {"de 1e-300 degrees", Star("10", "1e-300"), "2000", Outcome::Converts},
    {"de minus 1e-300 degrees", Star("10", "-1e-300"), "2000", Outcome::Converts},
    {"ra 1e10 degrees", Star("1e10", "20"), "2000", Outcome::Converts},
    {"de minus 1e10 degrees", Star("10", "-1e10"), "2000", Outcome::Converts},
    {"ra 1e154 degrees", Star("1e154", "20"), "2000", Outcome::Converts},
    {"de minus 1e154 degrees", Star("10", "-1e154"), "2000", Outcome::Converts},
    // Once "Floating point overflow": the accurate sine's library raised it.
    {"de minus 1e156 degrees", Star("10", "-1e156"), "2000", Outcome::Converts},
    {"ra 1e156 degrees", Star("1e156", "20"), "2000", Outcome::Converts},
    {"ra 1e300 degrees", Star("1e300", "20"), "2000", Outcome::Converts},
    {"de minus 1e300 degrees", Star("10", "-1e300"), "2000", Outcome::Converts},
    {"ra and de near the largest double", Star("17976931e301", "-1797693e302"), "2000",
     Outcome::Converts},
    {"ra and de the least double", Star("4.94066e-324", "-4.9407e-324"), "2000", Outcome::Converts},
    {"largest proper motion in ra", Star("10", "20", "-9.9e307"), "2000", Outcome::Overflows},
    {"largest proper motion in de", Star("10", "20", "0", "9.9e307"), "2000", Outcome::Overflows},
    // At de 0 the motion in de moves z alone, which the squared distance
    // from the z axis leaves out: the star goes to the pole.
    {"largest proper motion in de on the equator", Star("10", "0", "0", "9.9e307", "0", "0"),
     "2000", Outcome::Converts},
    // At de 90 the rate mu = pmra / cos de passes the double range as it is
    // stored.
    {"largest proper motion in ra at the pole", Star("10", "90", "9.9e307", "0", "0", "0"), "2000",
     Outcome::Overflows},
    {"least proper motions", Star("10", "20", "4.9e-324", "-5e-324"), "2000", Outcome::Converts},
    {"largest parallax", Star("10", "20", "100", "-50", "9e307"), "2000", Outcome::Overflows},
    {"largest parallax without radial velocity", Star("10", "20", "0", "0", "-9e307", "0"), "2000",
     Outcome::Converts},
    {"largest radial velocity", Star("10", "20", "100", "-50", "50", "9.9e307"), "2000",
     Outcome::Overflows},
    {"largest parallax and radial velocity", Star("10", "20", "0", "0", "9e307", "-1e308"), "2000",
     Outcome::Overflows},
    {"least parallax and radial velocity", Star("10", "20", "0", "0", "5e-324", "5e-324"), "2000",
     Outcome::Converts},
    {"epoch 1e300", Star("10", "20"), "1e300", Outcome::Overflows},
    {"epoch minus 1e300", Star("10", "20"), "-1e300", Outcome::Overflows},
    {"epoch 1e300, no motion", Star("10", "20", "0", "0", "0", "0"), "1e300", Outcome::Converts},
    {"epoch 1e154", Star("10", "20"), "1e154", Outcome::Converts},
    {"epoch minus 1e300, de minus 1e156 degrees", Star("10", "-1e156"), "-1e300",
     Outcome::Overflows},
};

std::string Show(double ra, double de) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g %.17g", ra, de);
  return text;
}

class ExtremeValues : public ::testing::TestWithParam<ExtremeRow> {
 protected:
  void SetUp() override {
    WriteCatalogue({GetParam().star});
    std::ofstream("figure.txt") << Segment("1", "1") << '\n';
  }
  TempDir dir_;
};

TEST_P(ExtremeValues, AsTheReferenceSays) {
  const ExtremeRow& row = GetParam();
  auto table = std::make_unique<StarTable>();
  LoadStarCatalogue(*table);
  const StarEntry& s = (*table)[1];
  const double t = std::strtod(row.epoch, nullptr) - CatalogueEpoch;

  const ReferenceOutcome want =
      ReferencePropagateProperMotion(s.ra, s.de, t, s.pmra, s.pmde, s.parallax, s.rv);
  double ra = s.ra;
  double de = s.de;
  std::feclearexcept(FE_OVERFLOW);
  PropagateProperMotion(ra, de, t, s.pmra, s.pmde, s.parallax, s.rv);
  const bool overflowed = std::fetestexcept(FE_OVERFLOW) != 0;

  EXPECT_EQ(want.overflowed, row.outcome == Outcome::Overflows) << "the reference";
  EXPECT_EQ(overflowed, want.overflowed) << "the propagation";
  if (!want.overflowed) {
    EXPECT_EQ(Show(ra, de), Show(want.ra, want.de));
    EXPECT_EQ(std::memcmp(&ra, &want.ra, sizeof ra), 0);
    EXPECT_EQ(std::memcmp(&de, &want.de, sizeof de), 0);
  }

  const RunOutcome run = RunWindowless({"figure.txt", "out.cln", row.epoch});
  EXPECT_EQ(run.failure, want.overflowed ? "Floating point overflow" : "");
}

INSTANTIATE_TEST_SUITE_P(PropagateProperMotion, ExtremeValues, ::testing::ValuesIn(ExtremeRows),
                         RowName());

}  // namespace
}  // namespace vazivirire1::testing
