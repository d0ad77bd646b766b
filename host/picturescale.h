// The window's picture scaled smoothly (bilinear) into the window's size, a
// part at a time: each scaled pixel depends only on its place and the
// picture's pixels around it, so scaling just the part a change touched
// gives the very pixels a whole new scaling would.
#pragma once

#include <cstdint>

#include "host/messages.h"

namespace host {

// 32-bit pixels (any channel order: every byte is scaled alike), rows pitch
// bytes apart.
struct PixelArea {
  uint8_t* pixels = nullptr;
  int32_t width = 0, height = 0, pitch = 0;
};

// Scales the whole of from into the whole of to, computing only to's pixels
// inside part.
void ScalePicturePart(const PixelArea& from, const PixelArea& to, const Rect& part);

// The scaled pixels that depend on the picture's pixels in changed (clipped
// to the scaled size): what to scale again after a change there.
Rect ScaledPart(const Rect& changed, int32_t fromWidth, int32_t fromHeight, int32_t toWidth, int32_t toHeight);

}  // namespace host
