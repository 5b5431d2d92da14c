/*
 * Finds and reads benchmark inputs and switches the process-wide working directory for a scope,
 * during which a relative input folder resolves differently.
 */
#include "bench_inputs.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vazivirire1::bench {

std::filesystem::path InputFolder() {
  if (const char* folder = std::getenv("VZV_BENCH_INPUTS")) return folder;
  return VZV_BENCH_INPUTS;
}

std::filesystem::path FigureFile(long lines) {
  return InputFolder() / ("figures_" + std::to_string(lines) + ".txt");
}

std::string ReadBytes(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder)
    : old_(std::filesystem::current_path()) {
  // If this throws, the destructor never runs, and the directory is still the old one.
  std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  // The error_code overload keeps a failed restore from throwing out of the destructor.
  std::filesystem::current_path(old_, ignored);
}

}  // namespace vazivirire1::bench
