#pragma once
// Exit statuses of the command line.

namespace vazivirire1::cli {

inline constexpr int ExitCompleted = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitStarsMissing = 3;

// The program's name in messages: "constellation-lines: MESSAGE".
inline constexpr const char* ProgramName = "constellation-lines";

}  // namespace vazivirire1::cli
