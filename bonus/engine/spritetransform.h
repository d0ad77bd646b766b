// The fixed-point geometry and the per-pixel routines behind the sprites:
// the integer sine table, the transform coefficients, the transformed
// bounds, the integer square root that sizes the cache, the two cache
// renderers and the two direct rotated drawing routines.
#pragma once

#include <cstdint>

#include "bonus/engine/image.h"
#include "bonus/engine/rect.h"

// sin(a degrees) x 65536, truncated toward zero; a from 0 up.
int32_t SinFixed(int32_t degrees);
int32_t CosFixed(int32_t degrees);

// The integer square root that sizes a sprite's cache.
uint32_t IntSqrt(uint32_t v);

// What a sprite's transform needs and gives: the settings in, the
// coefficients, the centre and the bounds out.
struct SpriteTransform {
  int32_t angle = 0;  // 0..359
  int32_t scale = 256, scaleX = 256, scaleY = 256;
  int32_t invScale = 1;
  int32_t ixc = 1, iyc = 1, ixs = 1, iys = 1;
  int32_t fxc = 256, fyc = 256, fxs = 256, fys = 256;
  int32_t centreX = 0, centreY = 0;
  CRect bounds;

  // The inverse and forward coefficients from angle and the scales.
  void ComputeCoefficients();
  // centreX, centreY and bounds for a picture of w x h pixels.
  void ComputeBounds(int w, int h);
  int BoundsWidth() const { return bounds.right - bounds.left; }
  int BoundsHeight() const { return bounds.bottom - bounds.top; }
};

// The picture transformed into the cache from its top-left pixel, over the
// bounds' extent (cut to the cache): bilinear, or bicubic.
void RenderRotatedBilinear(const SpriteTransform& t, const CImage& picture, CImage& cache);
void RenderRotatedBicubic(const SpriteTransform& t, const CImage& picture, CImage& cache);
// The picture transformed straight into the target with its rect's
// top-left at (x, y), inside the area (null: the whole target), blended at
// the opacity or added with saturation.
void DrawRotatedBlend(const SpriteTransform& t, const CImage& picture, CImage& target, int x, int y, int opacity,
                      const CRect* area);
void DrawRotatedAdd(const SpriteTransform& t, const CImage& picture, CImage& target, int x, int y, int opacity,
                    const CRect* area);
