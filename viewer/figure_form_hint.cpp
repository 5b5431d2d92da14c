#include "viewer/figure_form_hint.h"

#include <algorithm>
#include <stdexcept>

#include "catalogue/hip_stars.h"
#include "catalogue/star_table.h"
#include "conversion/figure_plan.h"
#include "files/text_file_reader.h"

namespace vazivirire1::viewer {

bool LooksLikeHipForm(const std::string& figureName) {
  // Read in the HIP form against no stars: every pair that reads is a
  // missing star, every line at fault a failure, and a line without
  // pairs (blank, a comment, a count of 0) no step at all. The HR table is
  // never looked at in the HIP form.
  static const StarTable noTable{};
  const HipStars noStars;
  long figures = 0;
  long whole = 0;  // figure lines whose pairs all read
  try {
    TextFileReader file(figureName);
    FigureReader reader(file, noTable, &noStars, {false, true});
    bool more = true;
    while (more) {
      more = reader.Read(1);
      const std::vector<PlanStep>& steps = reader.Plan().steps;
      if (!more && !reader.Ended()) return false;  // the file stopped reading
      if (!steps.empty()) {
        ++figures;
        if (std::none_of(steps.begin(), steps.end(), [](const PlanStep& step) {
              return step.kind == PlanStep::Kind::Failure;
            })) {
          ++whole;
        }
      }
      reader.ClearSteps();
    }
  } catch (const std::runtime_error&) {
    return false;
  }
  return figures > 0 && 2 * whole > figures;
}

}  // namespace vazivirire1::viewer
