// Writes a frame buffer to an 8-bit RGB PNG picture.
#pragma once

#include <string>

class FrameBuffer;

// Writes through a temporary file renamed over the target when complete;
// prints why on failure and gives false.
bool WriteFrameBufferPng(const FrameBuffer& buffer, const std::string& path);
