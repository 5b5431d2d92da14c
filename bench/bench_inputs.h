#pragma once
// Where the generated benchmark inputs lie, and a scoped change of the
// working directory (the catalogue is read from the working directory).

#include <filesystem>
#include <string>

namespace vazivirire1::bench {

// The folder that generate_inputs.py filled (VZV_BENCH_INPUTS overrides it).
std::filesystem::path InputFolder();

// InputFolder() / "figures_<lines>.txt".
std::filesystem::path FigureFile(long lines);

// The whole content of a file, as bytes.
std::string ReadBytes(const std::filesystem::path& name);

class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& folder);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace vazivirire1::bench
