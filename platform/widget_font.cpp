#include "platform/widget_font.h"

#include <cstdlib>
#include <memory>

namespace vazivirire1 {
namespace {

struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};

void ApplyToTree(GtkWidget* widget, gpointer description) {
  // The one call that differs between GTK versions (GTK 3 styles by CSS).
  gtk_widget_modify_font(widget, static_cast<PangoFontDescription*>(description));
  // All children, the internal ones too (a button's or a frame's label).
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), ApplyToTree, description);
}

}  // namespace

void ApplyFont(GtkWidget* root, const TFontSetting& font) {
  std::unique_ptr<PangoFontDescription, FontDescriptionFree> description(pango_font_description_new());
  if (!font.name.empty()) pango_font_description_set_family(description.get(), font.name.c_str());
  // Pango's absolute size is the em height in pixels, which is what a
  // negative height gives; a positive (cell) height is taken as the same.
  if (font.height != 0) {
    pango_font_description_set_absolute_size(description.get(), std::abs(font.height) * PANGO_SCALE);
  }
  ApplyToTree(root, description.get());
}

}  // namespace vazivirire1
