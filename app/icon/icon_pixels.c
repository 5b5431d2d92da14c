/* Build tool: decodes one rendering of the icon (a square RGBA PNG) into its
 * bare pixels, row after row of red, green, blue and alpha bytes, so that
 * the program has nothing to decode when it starts.
 *
 *     icon_pixels IN.png OUT.rgba */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s IN.png OUT.rgba\n", argv[0]);
    return 2;
  }
  GError* error = NULL;
  GdkPixbuf* image = gdk_pixbuf_new_from_file(argv[1], &error);
  if (image == NULL) {
    fprintf(stderr, "%s: %s\n", argv[1], error->message);
    return 1;
  }
  const int width = gdk_pixbuf_get_width(image), height = gdk_pixbuf_get_height(image);
  if (width != height || !gdk_pixbuf_get_has_alpha(image) ||
      gdk_pixbuf_get_n_channels(image) != 4 || gdk_pixbuf_get_bits_per_sample(image) != 8) {
    fprintf(stderr, "%s: not a square image of 8-bit RGBA pixels\n", argv[1]);
    return 1;
  }
  FILE* out = fopen(argv[2], "wb");
  if (out == NULL) {
    perror(argv[2]);
    return 1;
  }
  const guchar* pixels = gdk_pixbuf_read_pixels(image);
  const int stride = gdk_pixbuf_get_rowstride(image);
  int ok = 1;
  for (int y = 0; y < height && ok; ++y)
    ok = fwrite(pixels + (gsize)stride * y, 4, (size_t)width, out) == (size_t)width;
  if (fclose(out) != 0 || !ok) {
    perror(argv[2]);
    remove(argv[2]);
    return 1;
  }
  g_object_unref(image);
  return 0;
}
