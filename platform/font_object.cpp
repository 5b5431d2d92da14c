/*
 * Registers a small GObject class holding a font name and height, so that a GtkBuilder description
 * can carry a font setting. The builder fills an instance through the property setter, and
 * FindFontSetting later copies the values into a plain struct that does not depend on the builder.
 */
#include "platform/font_object.h"

// A plain GObject with two properties; GtkBuilder creates it by class name.
struct VzvFont {
  // Must stay the first member: GObject casts between the instance and its parent rely on the
  // shared address.
  GObject parent_instance;
  gchar* name;
  gint height;
};

struct VzvFontClass {
  GObjectClass parent_class;
};

// Defines vzv_font_get_type and vzv_font_parent_class, and declares the static init functions
// defined below outside the anonymous namespace.
G_DEFINE_TYPE(VzvFont, vzv_font, G_TYPE_OBJECT)

namespace {

// Ids start at 1 because GObject reserves property id 0.
enum { kPropName = 1, kPropHeight };

void vzv_font_set_property(GObject* object, guint id, const GValue* value, GParamSpec* param) {
  VzvFont* font = reinterpret_cast<VzvFont*>(object);
  switch (id) {
    case kPropName:
      // The font owns its name, so the old copy is released before the new one is stored; g_free
      // accepts null.
      g_free(font->name);
      font->name = g_value_dup_string(value);
      break;
    case kPropHeight:
      font->height = g_value_get_int(value);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
  }
}

void vzv_font_get_property(GObject* object, guint id, GValue* value, GParamSpec* param) {
  VzvFont* font = reinterpret_cast<VzvFont*>(object);
  switch (id) {
    case kPropName:
      g_value_set_string(value, font->name);
      break;
    case kPropHeight:
      g_value_set_int(value, font->height);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, param);
  }
}

void vzv_font_finalize(GObject* object) {
  g_free(reinterpret_cast<VzvFont*>(object)->name);
  // Chaining up lets GObject release its own part of the instance, so it comes last.
  G_OBJECT_CLASS(vzv_font_parent_class)->finalize(object);
}

}  // namespace

static void vzv_font_init(VzvFont* font) {
  font->name = nullptr;
  font->height = 0;
}

static void vzv_font_class_init(VzvFontClass* klass) {
  GObjectClass* object_class = G_OBJECT_CLASS(klass);
  object_class->set_property = vzv_font_set_property;
  object_class->get_property = vzv_font_get_property;
  object_class->finalize = vzv_font_finalize;
  const auto flags = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
  g_object_class_install_property(
      object_class, kPropName,
      g_param_spec_string("name", "Name", "Font face name", nullptr, flags));
  // The default 0 agrees with vzv_font_init, and negative heights are accepted.
  g_object_class_install_property(
      object_class, kPropHeight,
      g_param_spec_int("height", "Height", "Height in pixels", G_MININT, G_MAXINT, 0, flags));
}

namespace vazivirire1 {

GType FontObjectType() { return vzv_font_get_type(); }

std::optional<TFontSetting> FindFontSetting(GtkBuilder* builder) {
  std::optional<TFontSetting> found;
  GSList* objects = gtk_builder_get_objects(builder);
  for (GSList* item = objects; item != nullptr; item = item->next) {
    if (!G_TYPE_CHECK_INSTANCE_TYPE(item->data, FontObjectType())) continue;
    const VzvFont* font = static_cast<const VzvFont*>(item->data);
    // With several font objects, the last one in the builder's list wins; a null name becomes an
    // empty string.
    found = TFontSetting{font->name ? font->name : "", font->height};
  }
  // Frees only the list cells; the objects still belong to the builder.
  g_slist_free(objects);
  return found;
}

}  // namespace vazivirire1
