/*
 * Codes the picture as PNG wholly in memory and only then passes the bytes to WriteFileAtomically,
 * so a coding failure leaves the target untouched. libpng hands its output piece by piece to
 * AppendBytes, which adds it to the vector WritePng owns.
 */
#include "tools/common/pngwrite.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "tools/common/filewrite.h"

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given no flush function, libpng would use its own, which takes the io pointer for a FILE; here
// it is a vector.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so this function keeps no locals that
// live across the jump besides the library's own structures.
bool EncodePng(std::vector<unsigned char>* out, int width, int height, int channels, const uint8_t* pixels) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(png ? &png : nullptr, nullptr);
    return false;
  }
  // An error in the calls below comes back here; out may then hold part of a PNG, which WritePng
  // discards.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows follow each other without padding: 800 RGB pixels make 2400 bytes.
  const size_t stride = static_cast<size_t>(width) * channels;
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + stride * y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels) {
  std::vector<unsigned char> bytes;
  if ((channels != 3 && channels != 4) || !EncodePng(&bytes, width, height, channels, pixels)) {
    std::fprintf(stderr, "coding %s as PNG failed\n", path.c_str());
    return false;
  }
  return WriteFileAtomically(path, bytes);
}
