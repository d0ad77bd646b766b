// The software blitters: copy one picture into a 24-bit image with one of
// the draw kinds (how source and destination pixels combine) and one of the
// four mirror modes, at a whole-pixel position or, for the sub-pixel
// blitters, between pixels; and the rectangle fill.
//
// Every blitter clips to the destination and to the optional clip
// rectangle; a clip is cut to the source as placed, so no blitter reads
// outside a store. A source that lacks a store its kind reads (or whose
// store is too small for its size) draws nothing.
#pragma once

#include <cstdint>

#include "bonus/engine/image.h"
#include "bonus/engine/rect.h"

// Draw kinds (the numbers of the image formats).
enum DrawKind : uint8_t {
  KIND_COPY = 0,
  KIND_KEYED = 1,
  KIND_ALPHA = 2,
  KIND_ALPHA_OPACITY = 3,
  KIND_FROM_PICTURE = 6,  // a screen object drawn in its picture's format
  KIND_OPACITY = 7,
  KIND_KEYED_OPACITY = 8,
  KIND_TABLE_ALPHA_OPACITY = 10,
  KIND_TABLE_ALPHA = 12,
  KIND_LIGHTEN = 13,
  KIND_SHADOW = 14,
  KIND_CUSTOM = 15,  // a screen object that draws itself
  KIND_PAL_COPY = 16,
  KIND_PAL_OPACITY = 17,
  KIND_PAL_KEYED = 18,
  KIND_PAL_KEYED_OPACITY = 19,
  KIND_PAL_ALPHA = 20,
  KIND_PAL_ALPHA_OPACITY = 21,
};

// Mirror modes: bit 0 left to right, bit 1 upside down.
enum MirrorMode : uint8_t { MIRROR_NONE = 0, MIRROR_X = 1, MIRROR_Y = 2, MIRROR_XY = 3 };

// Whether the kind has a plain blitter; a sub-pixel one.
bool HasPlainBlitter(int kind);
bool HasSubpixelBlitter(int kind);

// The plain blitter of the kind and mirror mode, with every extra argument
// (the colour table of kinds 10 and 12: 256 entries of 4 bytes; the opacity
// of the kinds that use it). False, drawing nothing, for a kind without one.
bool BlitKind(int kind, int mirror, CImage* dest, const CImage* src, int x, int y, const uint8_t* table,
              int opacity, const CRect* clip);
// The sub-pixel blitter of kind 2, 3, 13 or 14: the source's top-left
// corner at (x - 1 + fx / 256, y - 1 + fy / 256). False for another kind.
bool BlitSubpixelKind(int kind, int mirror, CImage* dest, const CImage* src, int x, int y, int fx, int fy,
                      int opacity, const CRect* clip);

// Fills the rectangle, clipped to the image, with the colour 0x00RRGGBB
// (blue is the first byte of a pixel).
void FillRect24(CImage* dest, int32_t colour, const CRect& rect);
// Fills the whole of a 24-bit image with the colour.
void FillImage(CImage* dest, int32_t colour);

// Adds the picture to the destination through its transparency and the
// opacity, saturating at 255 (additive sprites drawn from their cache).
void BlitAddAlphaOpacity(CImage* dest, const CImage* src, int x, int y, int opacity, const CRect* clip);

// The named blitters, one per kind and mirror mode.
#define SELVO_BLITTER_FAMILY(Name, ...)     \
  void Name(__VA_ARGS__);                   \
  void Name##MirrorX(__VA_ARGS__);          \
  void Name##MirrorY(__VA_ARGS__);          \
  void Name##MirrorXY(__VA_ARGS__);

#define SELVO_BLIT_ARGS CImage *dest, const CImage *src, int x, int y
SELVO_BLITTER_FAMILY(BlitCopy, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitKeyed, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitAlpha, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitAlphaOpacity, SELVO_BLIT_ARGS, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitOpacity, SELVO_BLIT_ARGS, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitKeyedOpacity, SELVO_BLIT_ARGS, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitTableAlphaOpacity, SELVO_BLIT_ARGS, const uint8_t* table, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitTableAlpha, SELVO_BLIT_ARGS, const uint8_t* table, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitLighten, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitShadow, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitPalCopy, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitPalOpacity, SELVO_BLIT_ARGS, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitPalKeyed, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitPalKeyedOpacity, SELVO_BLIT_ARGS, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitPalAlpha, SELVO_BLIT_ARGS, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitPalAlphaOpacity, SELVO_BLIT_ARGS, int opacity, const CRect* clip)

SELVO_BLITTER_FAMILY(BlitSubpixelAlpha, SELVO_BLIT_ARGS, int fx, int fy, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitSubpixelAlphaOpacity, SELVO_BLIT_ARGS, int fx, int fy, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitSubpixelLighten, SELVO_BLIT_ARGS, int fx, int fy, int opacity, const CRect* clip)
SELVO_BLITTER_FAMILY(BlitSubpixelShadow, SELVO_BLIT_ARGS, int fx, int fy, const CRect* clip)
#undef SELVO_BLIT_ARGS
#undef SELVO_BLITTER_FAMILY
