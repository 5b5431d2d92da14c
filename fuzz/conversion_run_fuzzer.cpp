// The fuzzed bytes are a catalogue, a figure file and an epoch text, split at
// the first two "@@@@". The run must end exactly as a model says: the
// catalogue's failure if it has one, else the epoch's, else what the figure
// model predicts with each found star carried to the epoch (an overflow on
// the way ends the run) and printed by printf. On every path the earlier line
// file survives a failure, no stray file is left, and a completed line file
// holds well-formed lines only.

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "astrometry/constants.h"
#include "astrometry/propagation.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/column_text.h"
#include "catalogue/float_overflow.h"
#include "catalogue/number_text.h"
#include "catalogue/star_table.h"
#include "figure_model.h"
#include "fuzz_support.h"
#include "run_harness.h"

namespace vazivirire1::fuzzing {
namespace {

constexpr const char* Separator = "@@@@";

// The next part of input from at, up to the separator or the end.
std::string Part(const std::string& input, std::size_t& at) {
  if (at > input.size()) return "";
  const std::size_t stop = input.find(Separator, at);
  const std::string part =
      input.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
  at = stop == std::string::npos ? input.size() + 1 : stop + 4;
  return part;
}

// "" and t when the epoch text reads; else the run's message for it.
std::string EpochFailure(const std::string& epoch, double& t) {
  try {
    const std::optional<long double> value = ReadDecimal(TrimControls(epoch));
    if (!value) return AsWhat("\"" + epoch + "\" is an invalid float");
    t = RoundToDouble(*value - static_cast<long double>(CatalogueEpoch));
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// The star of slot hr at t years from the catalogue epoch, printed as the
// line file gives one end.
bool StarAtEpoch(const StarTable& table, double t, std::int32_t hr, std::string& half) {
  if (!StarTable::HasSlot(hr) || IsMissing(table[hr])) return false;
  const StarEntry star = table[hr];
  double ra = star.ra;
  double de = star.de;
  std::feclearexcept(FE_OVERFLOW);
  PropagateProperMotion(ra, de, t, star.pmra, star.pmde, star.parallax, star.rv);
  const double hours = static_cast<double>(static_cast<long double>(ra) * DegreesPerRadian / 15.0L);
  const double degrees = static_cast<double>(static_cast<long double>(de) * DegreesPerRadian);
  if (std::fetestexcept(FE_OVERFLOW) != 0) throw std::runtime_error(FloatOverflowMessage);
  char text[64];
  std::snprintf(text, sizeof text, "%8.5f %8.4f", hours, degrees);  // the fuzzers run in "C"
  half = text;
  return true;
}

}  // namespace
}  // namespace vazivirire1::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vazivirire1;
  using namespace vazivirire1::fuzzing;
  const InWorkFolder here;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  const std::string catalogue = Part(input, at);
  const std::string figure = Part(input, at);
  const std::string epoch = Part(input, at);
  WriteBytes(CatalogueFileName, catalogue);

  // The catalogue's own verdict and table, from a load of its own.
  static StarTable table;
  static StarTable runTable;
  std::string catalogueFailure;
  RunsOrFails([] { LoadStarCatalogue(table); }, catalogueFailure);
  double t = 0.0;
  const std::string epochFailure = catalogueFailure.empty() ? EpochFailure(epoch, t) : "";

  const RunResult seen = RunInWorkFolder(figure, epoch, runTable);
  FigureExpectation expected;
  if (!catalogueFailure.empty() || !epochFailure.empty()) {
    expected.message = catalogueFailure.empty() ? epochFailure : catalogueFailure;
  } else {
    expected = ModelFigure(figure, [t](std::int32_t hr, std::string& half) {
      return StarAtEpoch(table, t, hr, half);
    });
  }
  RequireAsModelled(seen, expected);
  if (seen.completed) {
    for (const std::string& line : SplitLines(seen.lineFile)) {
      Require(IsLineFileLine(line), "line-file line \"" + line + "\"");
    }
  }
  return 0;
}
