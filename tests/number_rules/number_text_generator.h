#pragma once
// Generates number-like texts for the differential test: well-formed and
// nearly well-formed integers and decimals in every prefix and notation,
// values at the edges of the 32-bit, double and 80-bit ranges, stray bytes,
// commas, and bytes 0..32 around and inside the text.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vazivirire1::testing {

class NumberTextGenerator {
 public:
  explicit NumberTextGenerator(std::uint64_t seed);

  // The next text, untrimmed.
  std::string Next();

 private:
  std::size_t Below(std::size_t n);  // uniform in [0, n)
  bool Chance(int percent);
  std::string Controls();  // 0 to 3 bytes of code 0..32
  std::string Digits(const char* alphabet, std::size_t maxLength);
  std::string IntegerBody();
  std::string DecimalBody();
  std::string EdgeBody();
  std::string NoiseBody();
  void Mutate(std::string& text);

  std::mt19937_64 random_;
  std::vector<std::string> edges_;  // texts at the edges of the ranges
};

// Every text of length 0 to maxLength over alphabet, in order, passed to visit.
template <typename Visit>
void ForEachText(const std::string& alphabet, std::size_t maxLength, Visit visit) {
  std::string text;
  std::vector<std::size_t> index;
  for (std::size_t length = 0; length <= maxLength; ++length) {
    index.assign(length, 0);
    text.assign(length, alphabet[0]);
    for (;;) {
      visit(text);
      std::size_t i = 0;
      while (i < length && ++index[i] == alphabet.size()) {
        index[i] = 0;
        text[i] = alphabet[0];
        ++i;
      }
      if (i == length) break;
      text[i] = alphabet[index[i]];
    }
  }
}

}  // namespace vazivirire1::testing
