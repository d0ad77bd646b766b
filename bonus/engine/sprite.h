// Sprites: screen objects that show one picture of an image pack, turned by
// whole degrees, scaled, mirrored, blended at an opacity or added, at
// sub-pixel positions, drawn from a pre-rendered cache when it has one.
#pragma once

#include <cstdint>

#include "bonus/engine/image.h"
#include "bonus/engine/screenobject.h"
#include "bonus/engine/spritetransform.h"

class CImagePack;

class CSpriteBase : public CScreenObject {
 public:
  CSpriteBase();
  ~CSpriteBase() override;
  // A copy draws the same picture but never shares the cache: it renders
  // its own at its next Update.
  CSpriteBase(const CSpriteBase& other);
  CSpriteBase& operator=(const CSpriteBase& other);

  // Follows changes of the picture, angle, scales, filter and position:
  // the transform, the rect and the cache.
  void Update() override;
  // Draws into the target inside the clip (null: the whole target).
  void Draw(CImage* target, const CRect& clip) override { DrawClipped(target, &clip); }
  void DrawClipped(CImage* target, const CRect* clip);

  // The picture shown, or null when the number names none.
  CImage* GetPicture() const;
  const CImage* GetCache() const { return cache; }
  const SpriteTransform& GetTransform() const { return transform; }

  int32_t additive = 0;
  int32_t useCache = 0;
  int32_t filter = 0;  // 0 bilinear, else bicubic
  int32_t angle = 0;
  int32_t scale = 256;
  int32_t scaleX = 256;
  int32_t scaleY = 256;
  int32_t prevAngle = -1;
  int32_t prevScale = 256;
  int32_t prevScaleX = 256;
  int32_t prevScaleY = 256;
  int32_t prevFilter = 0;
  int32_t cacheScale = 256;
  CRect drawClip;
  CImagePack* pack = nullptr;

 protected:
  SpriteTransform transform;
  CImage* cache = nullptr;

 private:
  void CopyFrom(const CSpriteBase& other);
};

// The game's sprite: a sprite with whole-pixel position words, a depth, a
// home position and words kept for its owner. Its cache is on.
class CSprite : public CSpriteBase {
 public:
  CSprite();
  ~CSprite() override = default;
  // The copy's home is the source's position; ownerWord5 starts at 0.
  CSprite(const CSprite& other);
  CSprite& operator=(const CSprite& other);

  // The turn width narrows the picture about its centre (256: full
  // width); a slow sprite renders its cache with the sharper filter.
  void Update() override;

  // An angle below 0 keeps the current one.
  void SetPosition(int32_t x, int32_t y, int32_t newDepth, int32_t newAngle);
  void SetDepth(int32_t newDepth);
  void SetScale(int32_t newScale) { scale = newScale; }
  // The drawn position becomes the whole-pixel one; then Update.
  void SyncPosition();

  int32_t ownerWord0 = 1;
  int32_t posX = 0;
  int32_t posY = 0;
  int32_t depth = 0;
  int32_t homeX = 0, homeY = 0, homeDepth = 0;
  int32_t ownerWord1 = 0, ownerWord2 = 0, ownerWord3 = 0;
  int32_t height = 0, width = 0;
  int32_t ownerWord4 = 0, ownerWord5 = 0, ownerWord6 = 0;
  int32_t turnWidth = 256;
  uint8_t slow = 0;
};
