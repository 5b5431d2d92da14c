#pragma once
// Reading and patching the little-endian fields of an icon group file.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace vazivirire1::testing {

using Bytes = std::vector<unsigned char>;

// The sizes of "MAINICON", in the order of its directory.
inline constexpr int kMainIconSizes[] = {256, 128, 64, 48, 32, 16};

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t Le16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }

inline std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return Le16(b, at) | static_cast<std::uint32_t>(Le16(b, at + 2)) << 16;
}

inline void PutLe16(Bytes& b, std::size_t at, std::uint32_t v) {
  b.at(at) = v & 0xFF;
  b.at(at + 1) = (v >> 8) & 0xFF;
}

inline void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
  PutLe16(b, at, v & 0xFFFF);
  PutLe16(b, at + 2, v >> 16);
}

// Where directory entry i (0-based) starts, and its fields.
inline std::size_t EntryAt(std::size_t i) { return 6 + 16 * i; }
inline std::uint32_t EntryBytes(const Bytes& b, std::size_t i) { return Le32(b, EntryAt(i) + 8); }
inline std::uint32_t EntryOffset(const Bytes& b, std::size_t i) { return Le32(b, EntryAt(i) + 12); }

// Bytes per row of the 1-bit AND mask of a bitmap w pixels wide.
inline std::size_t MaskStride(int w) { return (static_cast<std::size_t>(w) + 31) / 32 * 4; }

}  // namespace vazivirire1::testing
