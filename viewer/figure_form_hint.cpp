#include "viewer/figure_form_hint.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "conversion/hip_figure_line.h"
#include "files/text_file_reader.h"

namespace vazivirire1::viewer {

namespace {

bool Digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool LooksLikeHipForm(const std::string& figureName) {
  long figures = 0;
  long whole = 0;  // figure lines whose pairs all read
  try {
    TextFileReader file(figureName);
    std::string line;
    bool first = true;
    do {
      file.ReadLine(line);
      bool pairs = false;
      bool read = true;
      try {
        ForEachHipPair(line, first, [&](std::string_view, std::string_view a, std::string_view b) {
          pairs = true;
          read = read && Digits(a) && Digits(b);
        });
      } catch (const std::runtime_error&) {
        read = false;
      }
      first = false;
      if (!pairs && read) continue;  // blank, a comment, or no figure
      ++figures;
      if (read) ++whole;
    } while (!file.AtEnd());
  } catch (const std::runtime_error&) {
    return false;
  }
  return figures > 0 && 2 * whole > figures;
}

}  // namespace vazivirire1::viewer
