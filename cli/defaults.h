#pragma once
// The window's defaults, which the command line shares.

#include "catalogue/catalogue_loader.h"
#include "conversion/conversion_run.h"

namespace vazivirire1::cli {

inline constexpr const char* DefaultEpoch = "2000";
inline constexpr const char* DefaultFigureFile = "DefaultConstL.txt";
inline constexpr const char* DefaultLineFile = "DefaultConstL.cln";
inline constexpr const char* DefaultCatalogueFile = CatalogueFileName;
inline constexpr const char* DefaultErrorLog = ErrorLogFileName;

}  // namespace vazivirire1::cli
