// The development input of TEX images: TGA pictures, one per loop and cel,
// with an optional "TEX.ini" description of their draw modes and offsets,
// read in place of a TEX resource while artists work on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A top-down picture of 32-bit pixels whose bytes are red, green, blue, alpha.
struct TgaImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Reads an uncompressed true-colour TGA (type 2, 24 or 32 bits per pixel);
// 24-bit pixels get alpha 255. False for any other kind or a damaged file.
bool ReadTga(const uint8_t* data, size_t size, TgaImage& out);
bool ReadTgaFile(const char* path, TgaImage& out);

// One cel's picture with its description.
struct TgaCel {
  TgaImage image;
  int32_t mode = 4;
  int32_t x = 0;
  int32_t y = 0;
};
using TgaLoops = std::vector<std::vector<TgaCel>>;

// The picture file tried for loop l, cel c of a TEX resource named by file
// name (name non-empty) or by number; for l = c = 0 also the second name
// (empty when there is none).
void TgaSourceNames(const std::string& name, int32_t number, int32_t loop, int32_t cel, std::string& first,
                    std::string& second);

// Finds and reads every picture of the resource (loops and cels numbered from
// 0, each list ending at the first missing picture, up to 100 each) and its
// description. A resource named by file name without a number takes one from
// the digits that begin the picture's file name. False when no picture is
// found.
bool CollectTgaPictures(const std::string& name, int32_t& number, TgaLoops& loops);
