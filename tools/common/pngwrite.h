// Writes pictures to 8-bit PNG files: plain RGB or RGBA rows, or a frame
// buffer of the card-games engine.
#pragma once

#include <cstdint>
#include <string>

class FrameBuffer;

// Both write through a temporary file renamed over the target when
// complete; they print why on failure and give false.
// pixels: height rows of width x channels bytes (3: RGB, 4: RGBA), top first.
bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels);
bool WriteFrameBufferPng(const FrameBuffer& buffer, const std::string& path);
