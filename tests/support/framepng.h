// Writes a frame buffer as an RGB PNG file, through a temporary file and a
// rename: how the demo tools show what the engine drew.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kivlib/platform/framebuffer.h"

// Encodes the picture with libpng one row at a time into path plus ".tmp", and gives it its final
// name only once every byte is written and the file closed, so a false return leaves no
// half-written picture at path.
inline bool WriteFrameBufferPng(const FrameBuffer& buffer, const std::string& path) {
  std::string temp = path + ".tmp";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  std::vector<uint8_t> row(static_cast<size_t>(buffer.GetWidth()) * 3);
  // A libpng error jumps back here with a nonzero value and lands in the else branch; row is built
  // before this point, so the jump skips no destructor.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, buffer.GetWidth(), buffer.GetHeight(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < buffer.GetHeight(); ++y) {
      const uint32_t* pixels = buffer.GetPixelRow(y);
      for (int x = 0; x < buffer.GetWidth(); ++x) {
        // The word 0x00112233 becomes the bytes 11, 22, 33; the top byte is dropped.
        row[3 * x] = static_cast<uint8_t>(pixels[x] >> 16);
        row[3 * x + 1] = static_cast<uint8_t>(pixels[x] >> 8);
        row[3 * x + 2] = static_cast<uint8_t>(pixels[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  // fclose stands first so that it runs even after a failure; it also flushes, so a full disk may
  // show only here.
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
