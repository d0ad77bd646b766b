/*
 * Turns a sprite's picture number, angle, scales and position into a transform, a screen rectangle
 * and, when useCache is set, a picture rendered ahead of drawing. Update compares the current
 * values with the prev fields and redoes what a change calls for. DrawClipped relies on the rect,
 * transform and cache that Update left, so a changed field shows properly only after an Update.
 * CSprite sits on top: SetPosition and SetDepth end in its Update, which feeds turnWidth and slow
 * to the base first. Each sprite owns its cache.
 */
#include "bonus/engine/sprite.h"

#include <algorithm>

#include "bonus/engine/blitters.h"
#include "bonus/engine/imagepack.h"

CSpriteBase::CSpriteBase() {
  kind = KIND_CUSTOM;
  alpha = 255;
  // This is -1 with eight fraction bits, so the first Update of a sprite showing picture 0 or
  // above finds a changed frame.
  prevFrame = CFixed::FromRaw(-256);
}

CSpriteBase::~CSpriteBase() { delete cache; }

CSpriteBase::CSpriteBase(const CSpriteBase& other) : CScreenObject(other) { CopyFrom(other); }

CSpriteBase& CSpriteBase::operator=(const CSpriteBase& other) {
  if (this != &other) {
    CScreenObject::operator=(other);
    // CopyFrom overwrites the pointer without freeing it, so the old cache has to go first.
    delete cache;
    CopyFrom(other);
  }
  return *this;
}

void CSpriteBase::CopyFrom(const CSpriteBase& other) {
  additive = other.additive;
  useCache = other.useCache;
  filter = other.filter;
  angle = other.angle;
  scale = other.scale;
  scaleX = other.scaleX;
  scaleY = other.scaleY;
  prevScale = other.prevScale;
  prevScaleX = other.prevScaleX;
  prevScaleY = other.prevScaleY;
  prevFilter = other.prevFilter;
  cacheScale = other.cacheScale;
  drawClip = other.drawClip;
  pack = other.pack;
  transform = other.transform;
  cache = nullptr;
  prevAngle = -1;  // the next Update renders a cache of its own
}

CImage* CSpriteBase::GetPicture() const { return pack ? pack->GetImage(frame.ToInt()) : nullptr; }

void CSpriteBase::Update() {
  // The prev fields stay untouched on this way out, so changes made while hidden are still found
  // once the sprite is visible.
  if (!visible && !prevVisible) return;
  // The remainder keeps its sign: -450 becomes -90 and then 270. The result is 0 to 359, which a
  // prevAngle of -1 never equals.
  angle %= 360;
  if (angle < 0) angle += 360;
  const bool same = angle == prevAngle && x == prevX && y == prevY && scale == prevScale && frame == prevFrame &&
                    scaleX == prevScaleX && scaleY == prevScaleY && filter == prevFilter;
  if (!same) {
    // A plain move with frame equal to prevFrame leaves rebuild false: the rect follows, the cache
    // is kept.
    bool rebuild = filter != prevFilter;
    if (frame != prevFrame || rebuild) {
      delete cache;
      cache = nullptr;
      rebuild = true;
    }
    if (angle != prevAngle || scale != prevScale || scaleX != prevScaleX || scaleY != prevScaleY || rebuild) {
      transform.angle = angle;
      transform.scale = scale;
      transform.scaleX = scaleX;
      transform.scaleY = scaleY;
      transform.ComputeCoefficients();
      // Matches no picture number, so the next Update renders again unless prevFrame has been set
      // in between.
      prevFrame = CFixed::FromRaw(-256);
      rebuild = true;
    }
    // A number that names no picture is neither placed nor drawn.
    if (CImage* picture = GetPicture()) {
      transform.ComputeBounds(picture->width, picture->height);
      const int bw = transform.BoundsWidth(), bh = transform.BoundsHeight();
      // x and y are the centre. With bounds 100 wide and x at 200 the rect runs from 150 to 248;
      // max keeps the right edge of a tiny picture from falling left of its left edge.
      const int left = x.ToInt() - bw / 2, top = y.ToInt() - bh / 2;
      rect.Set(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(std::max(left, left + bw - 2)),
               static_cast<int16_t>(std::max(top, top + bh - 2)));
      if (useCache) {
        // Turning or shrinking renders into the same image again; a scale above the one it was
        // sized for needs a larger one.
        if (scale > cacheScale && cache) {
          delete cache;
          cache = nullptr;
        }
        if (!cache) {
          cacheScale = std::max(scale, 256);
          const uint32_t w = static_cast<uint32_t>(picture->width), h = static_cast<uint32_t>(picture->height);
          // The diagonal is the widest extent at any angle, so one square serves every turn. A 30
          // by 40 picture has the diagonal 50: the side is 51 + 1 = 52 at scale 256 and 102 + 1 =
          // 103 at 512. A side beyond int16_t gets no cache, and DrawClipped then works from the
          // picture.
          const uint32_t diagonal = IntSqrt(w * w + h * h);
          const int64_t side = ((int64_t{diagonal} + 1) * cacheScale >> 8) + 1;
          if (side <= INT16_MAX) cache = CreateImage(static_cast<int16_t>(side), static_cast<int16_t>(side), 0, 2, nullptr, nullptr);
          rebuild = true;  // a new cache holds nothing yet
        }
        if (cache && rebuild) {
          if (filter) {
            RenderRotatedBicubic(transform, *picture, *cache);
          } else {
            RenderRotatedBilinear(transform, *picture, *cache);
          }
        }
      }
    }
  }
  prevFilter = filter;
  transform.angle = angle;
  prevAngle = angle;
  prevScale = scale;
  prevScaleX = scaleX;
  prevScaleY = scaleY;
}

void CSpriteBase::DrawClipped(CImage* target, const CRect* clip) {
  CImage* picture = GetPicture();
  if (!target || !picture) return;
  CRect bounds(0, 0, target->width, target->height);
  if (clip) {
    bounds = *clip;
    bounds.left = std::max<int16_t>(bounds.left, 0);
    bounds.top = std::max<int16_t>(bounds.top, 0);
    bounds.right = std::min<int16_t>(bounds.right, target->width);
    bounds.bottom = std::min<int16_t>(bounds.bottom, target->height);
  }
  CRect area;
  if (!IntersectRect(area, rect, bounds)) return;
  // The low eight bits are the fraction in 1/256 pixel: 10.5 is raw 2688 and gives 128.
  const int fx = x.Raw() & 255, fy = y.Raw() & 255;
  if (useCache && cache) {
    if (subpixel) {
      BlitSubpixelAlphaOpacity(target, cache, rect.left, rect.top, fx, fy, alpha, &area);
    } else if (additive) {
      BlitAddAlphaOpacity(target, cache, rect.left, rect.top, alpha, &area);
    } else {
      BlitAlphaOpacity(target, cache, rect.left, rect.top, alpha, &area);
    }
  } else if (angle != 0 || scale != 256 || scaleX != 256 || scaleY != 256) {
    drawClip = area;
    if (additive) {
      DrawRotatedAdd(transform, *picture, *target, rect.left, rect.top, alpha, &area);
    } else {
      DrawRotatedBlend(transform, *picture, *target, rect.left, rect.top, alpha, &area);
    }
  } else if (subpixel) {
    BlitSubpixelKind(KIND_ALPHA_OPACITY, mirror, target, picture, rect.left, rect.top, fx, fy, alpha, &area);
  } else {
    BlitKind(KIND_ALPHA_OPACITY, mirror, target, picture, rect.left, rect.top, nullptr, alpha, &area);
  }
}

CSprite::CSprite() { useCache = 1; }

CSprite::CSprite(const CSprite& other) : CSpriteBase(other) {
  *this = other;
  // The assignment above copied the source's home, so this must follow it. A source at posX 40
  // with homeX 10 gives a constructed copy homeX 40, but an assigned one homeX 10.
  homeX = other.posX;
  homeY = other.posY;
  homeDepth = other.depth;
  ownerWord5 = 0;
}

CSprite& CSprite::operator=(const CSprite& other) {
  if (this == &other) return *this;
  CSpriteBase::operator=(other);
  ownerWord0 = other.ownerWord0;
  posX = other.posX;
  posY = other.posY;
  depth = other.depth;
  homeX = other.homeX;
  homeY = other.homeY;
  homeDepth = other.homeDepth;
  ownerWord1 = other.ownerWord1;
  ownerWord2 = other.ownerWord2;
  ownerWord3 = other.ownerWord3;
  height = other.height;
  width = other.width;
  ownerWord4 = other.ownerWord4;
  ownerWord5 = other.ownerWord5;
  ownerWord6 = other.ownerWord6;
  turnWidth = other.turnWidth;
  slow = other.slow;
  return *this;
}

void CSprite::Update() {
  // Both fields are overwritten here each time, so set turnWidth and slow instead of scaleX and
  // filter. A turnWidth of 128 shows the picture half as wide.
  scaleX = turnWidth;
  filter = slow ? 1 : 0;
  CSpriteBase::Update();
}

void CSprite::SetPosition(int32_t newX, int32_t newY, int32_t newDepth, int32_t newAngle) {
  posX = newX;
  posY = newY;
  depth = newDepth;
  if (newAngle >= 0) angle = newAngle;
  SyncPosition();
}

void CSprite::SetDepth(int32_t newDepth) {
  depth = newDepth;
  SyncPosition();
}

void CSprite::SyncPosition() {
  // Whole pixels replace any fraction that x and y held.
  x = CFixed(posX);
  y = CFixed(posY);
  Update();
}
