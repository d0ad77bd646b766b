// Feeds arbitrary bytes to the TEX reader as an image resource, then draws
// every cel it accepts (plain, faded, magnified and clipped) and asks for its
// pixels: a damaged image must be refused or drawn without reading or writing
// out of bounds. The same bytes also go to the TGA reader of the development
// input.
#include <cstddef>
#include <cstdint>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/textga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  TgaImage tga;
  ReadTga(data, size, tga);
  TSprite sprite(RT_TEX, 1, data, static_cast<int32_t>(size), nullptr);
  if (!sprite.HasImage()) return 0;
  static FrameBuffer frameBuffer(64, 48, 4, false);
  int drawn = 0;
  for (int loop = 0; loop < sprite.GetLoopCount() && drawn < 64; ++loop) {
    for (int cel = 0; cel < sprite.GetCelCount(loop) && drawn < 64; ++cel, ++drawn) {
      const int w = sprite.GetWidth(loop, cel), h = sprite.GetHeight(loop, cel);
      const SpriteDrawRequest requests[] = {
          {loop, cel, &frameBuffer, {0, 0, w, h}, {0, 0, w, h}, 255, 1, 0},
          {loop, cel, &frameBuffer, {-3, -2, w - 3, h - 2}, {0, 0, w, h}, 128, 1, 0},
          {loop, cel, &frameBuffer, {60, 40, 60 + w, 40 + h}, {0, 0, w, h}, 255, 2, 0},
          {loop, cel, &frameBuffer, {-5, 1, w - 5, h + 1}, {0, 0, w, h}, 200, 3, 1},
          {loop, cel, &frameBuffer, {2, 2, 2 + w / 2, 2 + h / 2}, {w / 2, h / 2, w, h}, 255, 1, 0},
          {loop, cel, &frameBuffer, {1, 1, 1 + 2 * w, 1 + 2 * h}, {0, 0, w, h}, 255, 1, 0},
      };
      for (const SpriteDrawRequest& r : requests) sprite.Draw(r);
      // One request shaped by the palette's first bytes, which leave the
      // image valid whatever they hold: any placement, part, size and scale.
      const int8_t* v = reinterpret_cast<const int8_t*>(data + 8);
      const int x = v[0], y = v[1];
      sprite.Draw({loop, cel, &frameBuffer, {x, y, x + v[2], y + v[3]}, {v[4], v[5], v[4] + v[6], v[5] + v[7]},
                   static_cast<uint8_t>(v[8]), 1 + (v[9] & 3), static_cast<uint8_t>(v[10] & 1)});
      for (int y = 0; y < h && y < 8; ++y) {
        for (int x = 0; x < w; x += 1 + w / 16) {
          uint32_t colour;
          int32_t kind;
          sprite.GetPixel(loop, cel, x, y, colour, kind);
          sprite.IsPixelHit(loop, cel, x, y, 128);
        }
      }
    }
  }
  return 0;
}
