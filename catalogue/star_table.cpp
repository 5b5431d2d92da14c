/*
 * Resets every slot in place to MissingValue, so IsMissing then holds for each.
 */
#include "catalogue/star_table.h"

namespace vazivirire1 {

void StarTable::Clear() {
  const StarEntry empty{MissingValue, MissingValue, MissingValue,
                        MissingValue, MissingValue, MissingValue};
  slots_.fill(empty);
}

}  // namespace vazivirire1
