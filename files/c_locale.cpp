/*
 * Builds the locale in a static; if newlocale fails, the throw leaves it unset and the next call
 * tries again.
 */
#include "files/c_locale.h"

#include <stdexcept>

namespace vazivirire1 {

locale_t CLocale() {
  static const locale_t c = [] {
    const locale_t made = newlocale(LC_ALL_MASK, "C", nullptr);
    if (made == nullptr) throw std::runtime_error("cannot make the C locale");
    return made;
  }();
  return c;
}

}  // namespace vazivirire1
