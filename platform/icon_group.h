#pragma once
// Decodes a Windows icon group file (the bytes of an .ico) into pixbufs.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <vector>

namespace vazivirire1 {

// Returns one new pixbuf reference per image of the group, in the order of
// its directory; the caller owns them (g_object_unref each).
// Given: data, size: the whole file.
// Notes:
// 1. An image whose bytes start with the PNG signature is decoded as PNG;
//    any other must be a 32-bit uncompressed bitmap (BITMAPINFOHEADER, twice
//    the height, bottom-up BGRA rows, then the 1-bit AND mask). Its alpha
//    comes from the 32-bit data; only when every alpha byte is zero (an old
//    writer) is the AND mask used instead.
// 2. Each image must have the width and height its directory entry gives.
// 3. Throws std::runtime_error on malformed data; never reads outside the
//    buffer.
std::vector<GdkPixbuf*> DecodeIconGroup(const unsigned char* data, std::size_t size);

}  // namespace vazivirire1
