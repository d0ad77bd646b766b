// Drawing a screen's objects into the back buffer: whole, or frame by frame
// inside the rectangles that changed.
#include "bonus/engine/application.h"
#include "bonus/engine/blitters.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"

// The position keeps its fraction until the final ToInt, which rounds toward minus infinity. A
// centred picture 11 pixels wide at x 100.5 starts at 100.5 - 5 = 95.5, so at pixel 95.
void PlaceObject(const CScreenObject& object, int w, int h, int& left, int& top) {
  const CFixed x = object.x, y = object.y;
  switch (object.anchor) {
    case ANCHOR_CENTRE:
      left = (x - CFixed(w / 2)).ToInt();
      top = (y - CFixed(h / 2)).ToInt();
      break;
    case ANCHOR_TOP_RIGHT:
      // The extra one makes the anchor the picture's last column: at x 99 a width of 10 starts at
      // 90 and covers 90 to 99.
      left = (x - CFixed(w) + CFixed(1)).ToInt();
      top = y.ToInt();
      break;
    case ANCHOR_BOTTOM_LEFT:
      left = x.ToInt();
      top = (y - CFixed(h) + CFixed(1)).ToInt();
      break;
    case ANCHOR_BOTTOM_RIGHT:
      left = (x - CFixed(w) + CFixed(1)).ToInt();
      top = (y - CFixed(h) + CFixed(1)).ToInt();
      break;
    case ANCHOR_BOTTOM_CENTRE:
      left = (x - CFixed(w / 2)).ToInt();
      top = (y - CFixed(h) + CFixed(1)).ToInt();
      break;
    default:  // top-left, and any anchor the table does not name
      left = x.ToInt();
      top = y.ToInt();
      break;
  }
}

CRect PlaceObjectSubpixel(const CScreenObject& object, int w, int h) {
  const CFixed x = object.x, y = object.y;
  CFixed left, top;
  switch (object.anchor) {
    case ANCHOR_CENTRE:
      left = x - CFixed(w / 2) + CFixed(1);
      top = y - CFixed(h / 2) + CFixed(1);
      break;
    case ANCHOR_TOP_RIGHT:
      left = x - CFixed(w) + CFixed(2);
      top = y + CFixed(1);
      break;
    case ANCHOR_BOTTOM_LEFT:  // two to the right, as the left edge of this anchor has always been
      left = x + CFixed(2);
      top = y - CFixed(h) + CFixed(2);
      break;
    case ANCHOR_BOTTOM_RIGHT:
      left = x - CFixed(w) + CFixed(2);
      top = y - CFixed(h) + CFixed(2);
      break;
    case ANCHOR_BOTTOM_CENTRE:
      left = x - CFixed(w / 2) + CFixed(1);
      top = y - CFixed(h) + CFixed(2);
      break;
    default:
      left = x + CFixed(1);
      top = y + CFixed(1);
      break;
  }
  const int l = left.ToInt(), t = top.ToInt();
  // A fraction spreads the picture over one more pixel. With the top-left anchor and w 8, x 10
  // gives 11 to 16, the inside of 10 to 17, while x 10.5 gives 11 to 17.
  const int r = l + w - 3 + (x.Frac() != 0 ? 1 : 0);
  const int b = t + h - 3 + (y.Frac() != 0 ? 1 : 0);
  return CRect(static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r), static_cast<int16_t>(b));
}

namespace {

// The kind an object is drawn with: kind 6 is its picture's format.
int ResolvedKind(const CScreenObject& object, const CImage* picture) {
  return object.kind == KIND_FROM_PICTURE && picture ? picture->format : object.kind;
}

// The kinds a sub-pixel object at a whole-pixel position is drawn with.
bool DrawnAtWholePixel(int kind) {
  return kind == KIND_ALPHA || kind == KIND_ALPHA_OPACITY || kind == KIND_TABLE_ALPHA_OPACITY ||
         kind == KIND_TABLE_ALPHA || kind == KIND_LIGHTEN || kind == KIND_SHADOW;
}

// An object that has just been hidden still counts, because the area it leaves must be repainted.
bool Drawn(const CScreenObject& object) { return object.visible || object.prevVisible; }

// The rectangle a plain object's picture of w x h pixels covers.
CRect PlainRect(const CScreenObject& object, int w, int h) {
  int left = 0, top = 0;
  PlaceObject(object, w, h, left, top);
  return CRect(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + w - 1),
               static_cast<int16_t>(top + h - 1));
}

// Remembers the object as it now stands on the back buffer, for the next
// frame to compare with.
void RecordDrawn(CScreenObject& object) {
  // Every field that the change detection compares has to be copied here, or the same difference
  // could be found again in each frame. prevRect is the area to restore once the object moves or
  // hides.
  object.prevAlpha = object.alpha;
  object.prevFrame = object.frame;
  object.prevVisible = object.visible;
  object.prevX = object.x;
  object.prevY = object.y;
  object.prevRect = object.rect;
  object.prevPalette = object.palette;
  object.prevMirror = object.mirror;
}

}  // namespace

CImage* CScreen::PictureOf(const CScreenObject& object) const {
  if (object.kind == KIND_CUSTOM || !imagePack) return nullptr;
  // The frame number is rounded down, so an animation can advance in fractions: 3.75 still shows
  // picture 3.
  return imagePack->GetImage(object.frame.ToInt());
}

CRect CScreen::ScreenRect() const {
  // A default rectangle has all edges at 0 and, being inclusive, covers one pixel; that is the
  // answer when there is neither an application nor a back buffer.
  CRect r;
  if (application) {
    application->GetScreenRect(r);
  } else if (backBuffer) {
    r.Set(0, 0, static_cast<int16_t>(backBuffer->width - 1), static_cast<int16_t>(backBuffer->height - 1));
  }
  return r;
}

void CScreen::Blit(const CScreenObject& object, CImage* picture, int left, int top, const CRect* clip) {
  BlitKind(ResolvedKind(object, picture), object.mirror, backBuffer, picture, left, top, object.palette,
           object.alpha, clip);
}

void CScreen::BlitSubpixel(const CScreenObject& object, CImage* picture, const CRect& rect, const CRect* clip) {
  const int kind = ResolvedKind(object, picture);
  const int fx = object.x.Frac(), fy = object.y.Frac();
  // A fraction on either axis takes the sub-pixel blitter. That call gets no palette, unlike the
  // whole-pixel one below.
  if (fx != 0 || fy != 0) {
    BlitSubpixelKind(kind, object.mirror, backBuffer, picture, rect.left, rect.top, fx, fy, object.alpha, clip);
  } else if (DrawnAtWholePixel(kind)) {
    // rect begins inside the picture's border, so one is taken off to reach the picture's corner:
    // a top-left object at x 10 has rect.left 11 and is blitted at 10.
    BlitKind(kind, object.mirror, backBuffer, picture, rect.left - 1, rect.top - 1, object.palette, object.alpha,
             clip);
  }
}

void CScreen::Draw(int32_t first) {
  if (!backBuffer || !drawList) return;
  backBuffer->Lock();
  // The buffer is already locked here, so FillBackground is told not to lock it again.
  FillBackground(false);
  const CRect screen = ScreenRect();
  // Every object is recorded as drawn here, so that the next frame repaints
  // from what this one left: an object that moves before that frame must
  // also clear the place where it was painted now.
  for (int32_t i = first < 0 ? 0 : first; i < drawList->GetCount(); ++i) {
    CScreenObject& object = **drawList->GetAt(i);
    object.changed = CHANGE_NONE;
    if (!object.visible) {
      // A hidden object is recorded too: prevVisible becomes 0, and the next DrawFrame does not
      // restore an area the object no longer occupies.
      RecordDrawn(object);
      continue;
    }
    if (object.kind == KIND_CUSTOM) {
      // An object of this kind gets the whole screen as its clip, and its rect is left as it
      // stands, since there is no picture to place it by.
      object.Draw(backBuffer, screen);
      RecordDrawn(object);
      continue;
    }
    CImage* picture = PictureOf(object);
    if (!picture) {
      // Nothing is painted, but recording the state keeps the next frame from treating the object
      // as newly shown or moved.
      RecordDrawn(object);
      continue;
    }
    if (object.subpixel) {
      object.rect = PlaceObjectSubpixel(object, picture->width, picture->height);
      BlitSubpixel(object, picture, object.rect, nullptr);
    } else {
      object.rect = PlainRect(object, picture->width, picture->height);
      Blit(object, picture, object.rect.left, object.rect.top, nullptr);
    }
    // This must follow the placement above, because it copies rect into prevRect.
    RecordDrawn(object);
  }
  backBuffer->Unlock();
}

bool CScreen::DrawFrame(int32_t first, CRect& out) {
  if (!backBuffer || !drawList || !dirtyList) return false;
  dirtyList->Clear();
  const int32_t start = first < 0 ? 0 : first;
  // Detection runs over the whole list before anything is painted. An object early in the list may
  // have to be redrawn where a later one moved away, so all the dirty areas must be known first.
  for (int32_t i = start; i < drawList->GetCount(); ++i) {
    CScreenObject* object = *drawList->GetAt(i);
    if (!Drawn(*object)) {
      object->changed = CHANGE_NONE;
    } else if (object->subpixel) {
      DetectChangeSubpixel(object);
    } else {
      DetectChange(object);
    }
  }
  if (dirtyList->GetCount() == 0) return false;

  backBuffer->Lock();
  // A screen that does not fill its background relies on its objects to paint over the old pixels.
  if (fillBackground == 1) {
    for (int32_t d = 0; d < dirtyList->GetCount(); ++d) FillRect24(backBuffer, backgroundColour, *dirtyList->GetAt(d));
  }
  // Drawing follows list order, so later objects end up on top of earlier ones.
  for (int32_t i = start; i < drawList->GetCount(); ++i) {
    CScreenObject* object = *drawList->GetAt(i);
    if (!Drawn(*object)) continue;
    if (object->subpixel) {
      DrawObjectSubpixel(object);
    } else {
      DrawObject(object);
    }
    // An unchanged object keeps its old record. A plain one drifting from x 10.25 to 10.75 still
    // has prevX 10.25, and counts as moved once x reaches 11. Recording a hidden one clears
    // prevVisible, so the next frame skips it.
    if (object->changed != CHANGE_NONE) RecordDrawn(*object);
  }
  backBuffer->Unlock();

  // The list holds at least one rectangle here. The union may also take in pixels that were not
  // repainted: 0 to 9 and 90 to 99 give 0 to 99.
  out = *dirtyList->GetAt(0);
  for (int32_t d = 1; d < dirtyList->GetCount(); ++d) UnionRect(out, out, *dirtyList->GetAt(d));
  return true;
}

// Records what changed and adds the areas to repaint. An object whose
// picture number names no picture is not placed: only the area it covered
// before is repainted.
void CScreen::DetectChange(CScreenObject* object) {
  CScreenObject& o = *object;
  // The palette matters for these two kinds only. Its pointer is compared, not its entries, so
  // colours altered in place do not cause a repaint.
  const bool paletteCounts = o.kind == KIND_TABLE_ALPHA_OPACITY || o.kind == KIND_TABLE_ALPHA;
  // Position and frame are compared as whole numbers, because a plain object looks the same
  // anywhere within one pixel.
  if (o.visible == o.prevVisible && o.frame.ToInt() == o.prevFrame.ToInt() && o.mirror == o.prevMirror &&
      o.x.ToInt() == o.prevX.ToInt() && o.y.ToInt() == o.prevY.ToInt() && o.alpha == o.prevAlpha &&
      (!paletteCounts || o.palette == o.prevPalette)) {
    o.changed = CHANGE_NONE;
    return;
  }
  const bool custom = o.kind == KIND_CUSTOM;
  CImage* picture = PictureOf(o);
  auto place = [&] {
    // False leaves rect as it was, and the callers then do not add it as a new area.
    if (!picture) return false;
    o.rect = PlainRect(o, picture->width, picture->height);
    return true;
  };
  if (o.visible && !o.prevVisible) {
    if (custom) {
      dirtyList->AddMerged(o.rect);
      dirtyList->AddMerged(o.prevRect);
    } else if (place()) {
      dirtyList->AddMerged(o.rect);
    }
    o.changed = CHANGE_SHOWN;
  } else if (!o.visible && o.prevVisible) {
    // The object is not placed again: only the area it covered when last drawn needs restoring.
    dirtyList->AddMerged(o.prevRect);
    o.changed = CHANGE_HIDDEN;
  } else if (o.visible) {
    // Both areas are needed. A picture 10 wide that moves from x 10 to 13 now covers 13 to 22, and
    // columns 10 to 12 show what lies behind it again. A new frame, opacity, mirroring or palette
    // in place also counts as a move.
    if (custom || place()) dirtyList->AddMerged(o.rect);
    dirtyList->AddMerged(o.prevRect);
    o.changed = CHANGE_MOVED;
  } else {
    o.changed = CHANGE_NONE;  // hidden before and now: nothing to show
  }
}

void CScreen::DetectChangeSubpixel(CScreenObject* object) {
  CScreenObject& o = *object;
  // Here the fractions count: going from x 10 to 10.25 changes the blended pixels, though
  // DetectChange would see no move.
  if (o.visible == o.prevVisible && o.frame.ToInt() == o.prevFrame.ToInt() && o.x == o.prevX && o.y == o.prevY &&
      o.alpha == o.prevAlpha) {
    o.changed = CHANGE_NONE;
    return;
  }
  const bool custom = o.kind == KIND_CUSTOM;
  CImage* picture = PictureOf(o);
  auto place = [&] {
    // A custom object has no picture to be placed by, so the rect it already carries is used.
    if (custom) return true;
    if (!picture) return false;
    o.rect = PlaceObjectSubpixel(o, picture->width, picture->height);
    return true;
  };
  if (o.visible && !o.prevVisible) {
    if (place()) dirtyList->AddMerged(o.rect);
    o.changed = CHANGE_SHOWN;
  } else if (!o.visible && o.prevVisible) {
    dirtyList->AddMerged(o.prevRect);
    o.changed = CHANGE_HIDDEN;
  } else if (o.visible) {
    if (place()) dirtyList->AddMerged(o.rect);
    dirtyList->AddMerged(o.prevRect);
    o.changed = CHANGE_MOVED;
  } else {
    o.changed = CHANGE_NONE;
  }
}

void CScreen::DrawObject(CScreenObject* object) {
  CScreenObject& o = *object;
  // Its old area is already in the dirty list, so the background fill and the other objects
  // repaint it.
  if (o.changed == CHANGE_HIDDEN) return;
  // A changed object is painted whole, since detection has already put its rect in the dirty list.
  // Objects later in the list that overlap it are then redrawn over it.
  const bool whole = o.changed == CHANGE_SHOWN || o.changed == CHANGE_MOVED;
  if (o.kind == KIND_CUSTOM) {
    if (whole) {
      o.Draw(backBuffer, CRect(0, 0, static_cast<int16_t>(backBuffer->width - 1),
                               static_cast<int16_t>(backBuffer->height - 1)));
      return;
    }
    CRect c;
    for (int32_t d = 0; d < dirtyList->GetCount(); ++d) {
      // An unchanged object is redrawn just where it meets a dirty area: with rect from 10 to 19
      // and a dirty area from 15 to 30, the clip is 15 to 19.
      if (IntersectRect(c, o.rect, *dirtyList->GetAt(d))) o.Draw(backBuffer, c);
    }
    return;
  }
  CImage* picture = PictureOf(o);
  if (!picture) return;
  if (whole) {
    Blit(o, picture, o.rect.left, o.rect.top, nullptr);
    return;
  }
  CRect c;
  for (int32_t d = 0; d < dirtyList->GetCount(); ++d) {
    // rect was not computed in this frame; it still holds the place from the last change or full
    // Draw, which is where the picture stands.
    if (IntersectRect(c, o.rect, *dirtyList->GetAt(d))) Blit(o, picture, o.rect.left, o.rect.top, &c);
  }
}

void CScreen::DrawObjectSubpixel(CScreenObject* object) {
  CScreenObject& o = *object;
  // A custom object paints itself at any position, so the plain path serves it as well.
  if (o.kind == KIND_CUSTOM) return DrawObject(object);
  if (o.changed == CHANGE_HIDDEN) return;
  CImage* picture = PictureOf(o);
  if (!picture) return;
  if (o.changed == CHANGE_SHOWN || o.changed == CHANGE_MOVED) {
    // DetectChangeSubpixel has just set rect for this position, and BlitSubpixel takes the
    // matching fractions from x and y.
    BlitSubpixel(o, picture, o.rect, nullptr);
    return;
  }
  CRect c;
  for (int32_t d = 0; d < dirtyList->GetCount(); ++d) {
    if (IntersectRect(c, o.rect, *dirtyList->GetAt(d))) BlitSubpixel(o, picture, o.rect, &c);
  }
}
