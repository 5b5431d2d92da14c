#pragma once
// The catalogue load step for step as LoadStarCatalogue does it, with the
// decimal reader as a parameter, so that the same fields are timed with
// TryParseDecimal and with the fast reader.

#include <string_view>

#include "catalogue/star_table.h"

namespace vazivirire1::bench {

using DecimalReader = bool (*)(std::string_view, long double&);

// Fills table from CatalogueFileName in the working directory.
void LoadCatalogueWith(DecimalReader reader, StarTable& table);

}  // namespace vazivirire1::bench
