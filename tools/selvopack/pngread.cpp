/*
 * Decodes a whole PNG file through libpng's simplified interface, which converts the pixels to the
 * requested RGBA layout.
 */
#include "tools/selvopack/pngread.h"

#include <png.h>

bool ReadPngRgba(const std::string& path, RgbaPicture* out, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = path + ": " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  // The size macro works from width, height and format, so format has to be set first.
  out->pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr)) {
    *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}
