// The fuzzed bytes are doubles (any bit pattern), each with a number of
// decimals. The eight-byte field must give what printf's "%8.<decimals>f"
// gives in the "C" locale whenever that is eight bytes, and say so
// otherwise; and a whole line-file line must be printf's
// "%8.5f %8.4f %8.5f %8.4f\n".

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "conversion/fixed_decimal.h"
#include "conversion/line_file_format.h"
#include "fuzz_support.h"

namespace {

// The next 10 bytes of the input: a double, as raw bits or as a value near
// the rounding points of the line file (chosen by the first byte), then its
// number of decimals (1 to 6).
bool NextDouble(const std::uint8_t*& data, std::size_t& size, double& value, int& decimals) {
  if (size < 10) return false;
  std::uint64_t bits;
  std::memcpy(&bits, data + 1, 8);
  if ((data[0] & 1) != 0) {
    std::memcpy(&value, &bits, 8);
  } else {
    // A multiple of 10^-6 near an angle, nudged by a few units in the last place.
    const double base =
        static_cast<double>(static_cast<std::int64_t>(bits % 720000001) - 360000000) / 1e6;
    value = base;
    for (int nudge = static_cast<int>(data[0] >> 4) - 8; nudge != 0; nudge += nudge > 0 ? -1 : 1) {
      value = std::nextafter(value, nudge > 0 ? 1e9 : -1e9);
    }
  }
  decimals = 1 + data[9] % 6;
  data += 10;
  size -= 10;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vazivirire1::fuzzing::Require;
  double values[4];
  int count = 0;
  int decimals = 0;
  while (count < 4 && NextDouble(data, size, values[count], decimals)) {
    const double value = values[count++];
    char want[512];
    const int length = std::snprintf(want, sizeof want, "%8.*f", decimals, value);
    char seen[9] = {};
    const bool fits = vazivirire1::WriteEightByteField(seen, value, decimals);
    Require(fits == (length == 8 && std::isfinite(value)),
            std::string("eight bytes said ") + (fits ? "yes" : "no") + " for \"" + want + "\"");
    if (fits) {
      Require(std::strcmp(seen, want) == 0,
              std::string("eight bytes \"") + seen + "\", printf \"" + want + "\"");
    }
  }
  if (count == 4) {
    std::string line;
    vazivirire1::FormatLineFileLine(line, values[0], values[1], values[2], values[3]);
    char want[2048];
    std::snprintf(want, sizeof want, "%8.5f %8.4f %8.5f %8.4f\n", values[0], values[1], values[2],
                  values[3]);
    Require(line == want, "line \"" + line + "\", printf \"" + want + "\"");
  }
  return 0;
}
