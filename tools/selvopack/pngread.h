// Reads a PNG picture of any colour type as 8-bit RGBA rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbaPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // red, green, blue, alpha; top row first
};

// False with the reason.
bool ReadPngRgba(const std::string& path, RgbaPicture* out, std::string* error);
