// Everything the bonus program shows is a screen object in the shared draw
// list: its picture, draw kind, place and opacity as the holder sets them,
// and the state it had when last drawn, which the frame drawing compares.
#pragma once

#include <cstdint>

#include "bonus/engine/rect.h"

class CImage;

// Anchors: which point of the picture the position names.
enum ObjectAnchor : uint8_t {
  ANCHOR_TOP_LEFT = 0,
  ANCHOR_CENTRE = 1,
  ANCHOR_TOP_RIGHT = 2,
  ANCHOR_BOTTOM_LEFT = 3,
  ANCHOR_BOTTOM_RIGHT = 4,
  ANCHOR_BOTTOM_CENTRE = 7,
};

// The outcome of the last change detection.
enum ObjectChange : uint8_t { CHANGE_NONE = 0, CHANGE_HIDDEN = 1, CHANGE_SHOWN = 2, CHANGE_MOVED = 3 };

class CScreenObject {
 public:
  CScreenObject() = default;
  virtual ~CScreenObject() = default;

  virtual void SetTag(int value) { tag = static_cast<uint8_t>(value); }
  // The per-frame step of animated objects.
  virtual void Update() {}
  // Objects of kind 15 draw themselves, inside the clip only.
  virtual void Draw(CImage* backBuffer, const CRect& clip) {
    (void)backBuffer;
    (void)clip;
  }

  uint8_t anchor = ANCHOR_TOP_LEFT;
  uint8_t tag = 0;
  uint8_t visible = 0;
  uint8_t kind = 6;
  uint8_t subpixel = 0;
  uint8_t alpha = 0;  // opacity: 0 invisible, 255 opaque
  CFixed frame = 0;   // picture number in the screen's image pack
  CFixed x = 0;
  CFixed y = 0;
  const uint8_t* palette = nullptr;  // kinds 10 and 12: 256 entries of blue, green, red, unused
  uint8_t mirror = 0;
  uint8_t changed = CHANGE_NONE;
  uint8_t prevVisible = 0;
  CFixed prevX = 0;
  CFixed prevY = 0;
  CFixed prevFrame = 0;
  uint8_t prevAlpha = 0;
  CRect rect;
  CRect prevRect;
  const uint8_t* prevPalette = nullptr;
  uint8_t prevMirror = 0;
};
