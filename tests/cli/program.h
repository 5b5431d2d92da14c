#pragma once
// Runs the real program as a user would from a shell: in the working
// directory, with DISPLAY unset unless asked, stdout and stderr captured.

#include <map>
#include <string>
#include <vector>

namespace vazivirire1::testing {

struct ProgramResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// argv[0] is the program; args follow. env adds to (or, with an empty value
// for "DISPLAY", keeps out of) the environment, which otherwise is this
// process's with DISPLAY removed.
ProgramResult RunProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});

// The same with stderr on a pseudo-terminal; out is empty and err holds what
// the terminal showed.
ProgramResult RunProgramOnTerminal(const std::vector<std::string>& args);

// Starts the program with args in the background, stdout and stderr on
// /dev/null, and returns its process id; the caller waits for it.
int StartProgram(const std::vector<std::string>& args);

// Every regular file of the working directory with its bytes.
std::map<std::string, std::string> FolderSnapshot();

}  // namespace vazivirire1::testing
