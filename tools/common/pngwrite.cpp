#include "tools/common/pngwrite.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "tools/common/filewrite.h"

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so this function keeps no locals that
// live across the jump besides the library's own structures.
bool EncodePng(std::vector<unsigned char>* out, const FrameBuffer& fb, std::vector<uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(png ? &png : nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fb.GetWidth()), static_cast<png_uint_32>(fb.GetHeight()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < fb.GetHeight(); ++y) {
    const uint32_t* px = fb.GetPixelRow(y);
    for (int x = 0; x < fb.GetWidth(); ++x) {
      row[3 * x] = static_cast<uint8_t>(px[x] >> 16);
      row[3 * x + 1] = static_cast<uint8_t>(px[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(px[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteFrameBufferPng(const FrameBuffer& fb, const std::string& path) {
  std::vector<unsigned char> bytes;
  std::vector<uint8_t> row(static_cast<size_t>(fb.GetWidth()) * 3);
  if (!EncodePng(&bytes, fb, row)) {
    std::fprintf(stderr, "coding %s as PNG failed\n", path.c_str());
    return false;
  }
  return WriteFileAtomically(path, bytes);
}
