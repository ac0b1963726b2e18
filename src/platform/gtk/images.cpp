// PNG decoding for the default window icon.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

#include "platform/platform.h"

namespace corvanel::platform {

// Decodes the bytes into 8-bit RGBA with four bytes per pixel, rows top to bottom, and no row
// padding.
std::expected<RgbaImage, std::string> decode_png(std::string_view bytes) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  GError* error = nullptr;
  // Both write and close must succeed, since close finishes the decode and fails on truncated
  // data.
  bool ok = loader != nullptr &&
            gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error) &&
            gdk_pixbuf_loader_close(loader, &error);
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The result starts as an error, using GdkPixbuf's message when there is one. It is replaced
  // only by a successfully converted image.
  std::expected<RgbaImage, std::string> result =
      std::unexpected(std::string(error != nullptr ? error->message : "not a PNG image"));
  // Only 8-bit RGB or RGBA layouts are converted; any other layout keeps the error.
  if (pixbuf != nullptr && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && gdk_pixbuf_get_n_channels(pixbuf) >= 3) {
    RgbaImage image{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // Rows may be padded, so each row starts at y * stride and not at y * width * channels.
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
      const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      for (int x = 0; x < image.width; ++x) {
        const guchar* pixel = row + x * channels;
        // RGB pixels get an opaque alpha of 255.
        image.pixels.insert(image.pixels.end(), {pixel[0], pixel[1], pixel[2], channels == 4 ? pixel[3] : guchar{255}});
      }
    }
    result = std::move(image);
  }
  g_clear_error(&error);
  if (loader != nullptr) g_object_unref(loader);
  return result;
}

}  // namespace corvanel::platform
