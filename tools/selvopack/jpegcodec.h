// JPEG through libjpeg-turbo for the bonus program's tools and tests: the
// encoder that makes the pictures the program decodes with its own decoder,
// and a reference decoder to compare that decoder with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JpegEncodeOptions {
  int quality = 90;
  int hSampling = 2, vSampling = 2;  // of the first component; the others 1 x 1
  int restartMcus = 0;               // restart interval in MCUs, 0 for none
  bool progressive = false;
};

// Encodes rows of RGB (components 3) or grey (components 1) pixels, top row
// first; empty on failure.
std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int components,
                                const JpegEncodeOptions& options = {});

struct DecodedJpeg {
  int width = 0, height = 0, components = 0;
  std::vector<uint8_t> pixels;  // RGB or grey rows, top row first
};

// Decodes with the integer ("islow") transform and plain chroma
// replication, the methods the program's decoder uses; false on failure.
bool DecodeJpegReference(const std::vector<uint8_t>& jpeg, DecodedJpeg* out, std::string* error = nullptr);
