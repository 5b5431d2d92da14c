#include "platform/widget_font.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gobject_ptr.h"

namespace vazivirire1 {

#if GTK_CHECK_VERSION(3, 0, 0)

namespace {

// The name as a CSS string: quotes, backslashes and control characters are
// escaped, so that any name parses.
std::string CssString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%x ", code);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Pango's absolute size under GTK 2 and a CSS size in px are both the em
// height in pixels, so a negative height gives the character height in
// either; a positive (cell) height is taken as the same.
std::string FontCss(const TFontSetting& font) {
  std::string rules;
  if (!font.name.empty()) rules += "font-family: " + CssString(font.name) + "; ";
  if (font.height != 0) rules += "font-size: " + std::to_string(std::abs(font.height)) + "px; ";
  return "* { " + rules + "}";
}

void ApplyToTree(GtkWidget* widget, gpointer provider) {
  // GTK 3 styles by CSS; a provider added to a widget styles that widget only.
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                 static_cast<GtkStyleProvider*>(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // All children, the internal ones too (a button's or a frame's label).
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), ApplyToTree, provider);
}

}  // namespace

void ApplyFont(GtkWidget* root, const TFontSetting& font) {
  GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  const std::string css = FontCss(font);
  GError* error = nullptr;
  if (!gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, &error)) {
    GErrorPtr owned(error);
    throw std::runtime_error(std::string("bad font in the form description: ") +
                             (owned ? owned->message : css));
  }
  ApplyToTree(root, provider.get());  // each style context takes its own reference
}

#else

namespace {

struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};

void ApplyToTree(GtkWidget* widget, gpointer description) {
  // GTK 2 only; GTK 3 styles by CSS instead.
  gtk_widget_modify_font(widget, static_cast<PangoFontDescription*>(description));
  // All children, the internal ones too (a button's or a frame's label).
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), ApplyToTree, description);
}

}  // namespace

void ApplyFont(GtkWidget* root, const TFontSetting& font) {
  std::unique_ptr<PangoFontDescription, FontDescriptionFree> description(
      pango_font_description_new());
  if (!font.name.empty()) pango_font_description_set_family(description.get(), font.name.c_str());
  // Pango's absolute size is the em height in pixels, which is what a
  // negative height gives; a positive (cell) height is taken as the same.
  if (font.height != 0) {
    pango_font_description_set_absolute_size(description.get(),
                                             std::abs(font.height) * PANGO_SCALE);
  }
  ApplyToTree(root, description.get());
}

#endif

}  // namespace vazivirire1
