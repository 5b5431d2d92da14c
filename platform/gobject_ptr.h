/*
 * The deleters run when a pointer leaves scope or is reset, and are not called for null. Wrapping
 * takes over the caller's reference without adding one.
 */
#pragma once
// Owning pointers for GLib and GObject references.

#include <glib-object.h>

#include <memory>

namespace vazivirire1 {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};

template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

}  // namespace vazivirire1
