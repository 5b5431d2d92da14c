#pragma once
// The names and the epoch a run takes when none is given, shared by the
// window's FormShow and the command line. The window's stored description
// shows the same texts in its boxes.

#include "catalogue/catalogue_loader.h"
#include "conversion/conversion_run.h"

namespace vazivirire1 {

inline constexpr const char* DefaultEpoch = "2000";
inline constexpr const char* DefaultFigureFile = "DefaultConstL.txt";
inline constexpr const char* DefaultLineFile = "DefaultConstL.cln";
inline constexpr const char* DefaultGeoJsonFile = "DefaultConstL.json";
inline constexpr const char* DefaultCatalogueFile = CatalogueFileName;
inline constexpr const char* DefaultErrorLog = ErrorLogFileName;

}  // namespace vazivirire1
