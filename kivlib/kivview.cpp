/*
 * Shows one cel of a sprite resource on a plane and measures which part of that cel is opaque.
 * Until the view is initialised, the setters for view, loop and cel just store their values; Init
 * then loads the image through LoadImage, which brings loop and cel into range. Later changes go
 * through MoveTo, which derives m_oRect from the origin and the cel's offset and size. Draw,
 * Contains and Invalidate work from that rectangle, so it must be rebuilt whenever image, loop,
 * cel, origin or scale changes.
 */
#include "kivlib/kivview.h"

#include <vector>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "kivlib/platform/window.h"

namespace {

IntRect Offset(const IntRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Saves the pixels of a block that lie outside the part to keep drawn, and
// puts them back when it goes.
class PixelKeeper {
 public:
  // When block and keep are equal, m_oSaved stays empty and the destructor does nothing. Otherwise
  // the block is clipped first, so that no pixel outside the buffer is read or written.
  PixelKeeper(FrameBuffer* buffer, const IntRect& block, const IntRect& keep) : m_poBuffer(buffer), m_oKeep(keep) {
    if (block == keep) return;
    IntRect bounds{0, 0, buffer->GetWidth(), buffer->GetHeight()};
    if (!IntersectRects(m_oBlock, block, bounds)) return;
    for (int y = m_oBlock.top; y < m_oBlock.bottom; ++y) {
      const uint32_t* row = buffer->GetPixelRow(y);
      m_oSaved.insert(m_oSaved.end(), row + m_oBlock.left, row + m_oBlock.right);
    }
  }
  // Walks the clipped block in the constructor's row order, so saved has to advance over kept
  // pixels too.
  ~PixelKeeper() {
    if (m_oSaved.empty()) return;
    const uint32_t* saved = m_oSaved.data();
    for (int y = m_oBlock.top; y < m_oBlock.bottom; ++y) {
      uint32_t* row = m_poBuffer->GetPixelRow(y);
      for (int x = m_oBlock.left; x < m_oBlock.right; ++x, ++saved) {
        bool kept = x >= m_oKeep.left && x < m_oKeep.right && y >= m_oKeep.top && y < m_oKeep.bottom;
        if (!kept) row[x] = *saved;
      }
    }
  }
  PixelKeeper(const PixelKeeper&) = delete;
  PixelKeeper& operator=(const PixelKeeper&) = delete;

 private:
  FrameBuffer* m_poBuffer;
  IntRect m_oKeep;
  IntRect m_oBlock;
  std::vector<uint32_t> m_oSaved;
};

// Lowers to the upper bound first, then raises to 0: an empty range gives 0.
int Clamp(int value, int last) {
  if (value > last) value = last;
  if (value < 0) value = 0;
  return value;
}

}  // namespace

// Sizes round up so that a partly covered magnified pixel still counts: a width of 7 with factor 2
// gives 3 + 1 = 4. Width and height are taken before the corner moves, since left and top change
// first.
void ScaleRect(IntRect& rect, const kivPoint& origin, int factor, bool aroundOrigin) {
  if (factor <= 1) return;
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (aroundOrigin) {
    rect.left = origin.x + (rect.left - origin.x) / factor;
    rect.top = origin.y + (rect.top - origin.y) / factor;
  }
  rect.right = rect.left + width / factor + (width % factor != 0 ? 1 : 0);
  rect.bottom = rect.top + height / factor + (height % factor != 0 ? 1 : 0);
}

kivView::kivView() { m_poResources = gApp ? gApp->m_poResourceManager : nullptr; }

// The area is invalidated while m_oRect still describes it; the image is handed back to the
// manager, not deleted here.
kivView::~kivView() {
  Invalidate();
  if (m_poImage && m_poResources) m_poResources->ReleaseResource(m_poImage);
  m_poImage = nullptr;
}

// The loop is checked before GetCelCount is asked about it. When this is false, the size and
// offset getters give 0 and MoveTo falls back to the base class.
bool kivView::HasCel() const {
  return m_poImage && m_nLoop >= 0 && m_nLoop < m_poImage->GetLoopCount() && m_nCel >= 0 &&
         m_nCel < m_poImage->GetCelCount(m_nLoop);
}

int kivView::CelWidth() const { return HasCel() ? m_poImage->GetWidth(m_nLoop, m_nCel) : 0; }
int kivView::CelHeight() const { return HasCel() ? m_poImage->GetHeight(m_nLoop, m_nCel) : 0; }
int kivView::GetCelOffsetX() const { return HasCel() ? m_poImage->GetCelX(m_nLoop, m_nCel) : 0; }
int kivView::GetCelOffsetY() const { return HasCel() ? m_poImage->GetCelY(m_nLoop, m_nCel) : 0; }

void kivView::LoadImage() {
  if (m_poImage && m_poResources) m_poResources->ReleaseResource(m_poImage);
  m_poImage = nullptr;
  if (m_nView <= 0) return;
  if (m_poResources) m_poImage = dynamic_cast<TSprite*>(m_poResources->GetResource(RT_TEX, m_nView));
  if (m_poImage) {
    // An image without loops gives a last loop of -1, so the loop is clamped to 0, the last cel is
    // -1 and HasCel stays false. The loop must be clamped before its cels are counted.
    m_nLastLoop = m_poImage->GetLoopCount() - 1;
    m_nLoop = Clamp(m_nLoop, m_nLastLoop);
    m_nLastCel = m_nLastLoop >= 0 ? m_poImage->GetCelCount(m_nLoop) - 1 : -1;
    m_nCel = Clamp(m_nCel, m_nLastCel);
  } else {
    m_nLoop = Clamp(m_nLoop, m_nLastLoop);
    m_nCel = Clamp(m_nCel, m_nLastCel);
  }
  // With an unchanged origin MoveTo invalidates nothing, yet the new cel may differ in size or
  // offset. The first call marks the old rectangle, the second the new one.
  Invalidate();
  MoveTo(GetX(), GetY());
  Invalidate();
}

void kivView::Init() {
  kivFeature::Init();
  LoadImage();
}

void kivView::SetView(int number) {
  if (number == m_nView) return;
  m_nView = number;
  if (!m_bInitialised) return;
  if (number < 0) Assert("newView >= 0", __FILE__, __LINE__);
  LoadImage();
}

void kivView::SetViewAndInit(int number, int x, int y, int priority, int id) {
  SetView(number);
  InitAt(x, y, priority, id);
}

void kivView::SetLoop(int loop) {
  if (loop == m_nLoop) return;
  if (!m_bInitialised) {
    m_nLoop = loop;
    return;
  }
  // Before initialisation the value is stored unchecked and LoadImage clamps it. Here a request
  // may be clamped back to the current loop, which the second comparison catches.
  loop = Clamp(loop, m_nLastLoop);
  if (loop == m_nLoop) return;
  Invalidate();
  m_nLoop = loop;
  // The last cel must be updated first, because SetCel clamps against it. Moving from cel 5 to a
  // loop of 4 cels gives a last cel of 3, hence SetCel(3); as that call is virtual, an override
  // sees the change too.
  if (m_poImage && m_nLoop < m_poImage->GetLoopCount()) m_nLastCel = m_poImage->GetCelCount(m_nLoop) - 1;
  int cel = Clamp(m_nCel, m_nLastCel);
  if (cel != m_nCel) SetCel(cel);
  MoveTo(GetX(), GetY());
  Invalidate();
}

void kivView::SetCel(int cel) {
  if (cel == m_nCel) return;
  if (!m_bInitialised) {
    m_nCel = cel;
    return;
  }
  cel = Clamp(cel, m_nLastCel);
  if (cel == m_nCel) return;
  Invalidate();
  m_nCel = cel;
  MoveTo(GetX(), GetY());
  Invalidate();
}

// The origin is kept apart from m_oRect: with origin 100, offset -8 and scale 2 the left edge is
// 84, while GetX still gives 100. The rectangle's width and height stay in cel pixels, and Draw
// multiplies them.
void kivView::MoveTo(int x, int y) {
  bool moved = x != m_nOriginX || y != m_nOriginY;
  if (moved) Invalidate();
  m_nOriginX = x;
  m_nOriginY = y;
  if (HasCel()) {
    int left = x + GetCelOffsetX() * m_nScale;
    int top = y + GetCelOffsetY() * m_nScale;
    m_oRect = IntRect{left, top, left + CelWidth(), top + CelHeight()};
  } else {
    kivFeature::MoveTo(x, y);
  }
  if (moved) Invalidate();
}

void kivView::SetX(int x) { MoveTo(x, m_nOriginY); }
void kivView::SetY(int y) { MoveTo(m_nOriginX, y); }
int kivView::GetX() { return m_nOriginX; }
int kivView::GetY() { return m_nOriginY; }

void kivView::Show() {
  if (!m_bHidden) return;
  // Cleared before the call because Invalidate ignores hidden views; Hide uses the opposite order
  // for the same reason.
  m_bHidden = false;
  Invalidate();
}

void kivView::Hide() {
  if (m_bHidden) return;
  Invalidate();
  m_bHidden = true;
}

void kivView::SetScale(int scale) {
  kivFeature::SetScale(scale);
  MoveTo(GetX(), GetY());
  Invalidate();
}

void kivView::SetAlpha(int alpha) {
  if (alpha == m_nAlpha) return;
  m_nAlpha = static_cast<uint8_t>(alpha);
  Invalidate();
}

void kivView::Invalidate() {
  if (m_bInitialised && !m_bHidden) InvalidateRect(m_oRect);
}

// The rectangle test comes first and decides alone when pixel testing is off or there is no cel.
// The pixel test takes coordinates relative to the rectangle's corner.
bool kivView::Contains(int x, int y) {
  if (!kivFeature::Contains(x, y)) return false;
  if (!m_bPixelHitTest || !HasCel()) return true;
  return m_poImage->IsPixelHit(m_nLoop, m_nCel, x - m_oRect.left, y - m_oRect.top, m_nHitAlphaThreshold);
}

bool kivView::ContainsEvent(kivEvent& event) { return Contains(event.m_nX, event.m_nY); }

void kivView::Draw(const IntRect& rect) {
  if (!HasCel() || !m_poPlane || m_bHidden || m_nAlpha == 0) return;
  VWindow* surface = m_poPlane->GetSurface();
  FrameBuffer* buffer = surface ? surface->GetFrameBuffer() : nullptr;
  if (!buffer) return;

  // Exactly the part of the view inside the dirty rectangle is painted:
  // whatever lies outside it may already hold features drawn over the view.
  const int k = m_nScale > 1 ? m_nScale : 1;
  const kivPoint corner{m_oRect.left, m_oRect.top};
  IntRect shown{corner.x, corner.y, corner.x + (m_oRect.right - corner.x) * k,
                corner.y + (m_oRect.bottom - corner.y) * k};
  IntRect wanted;
  if (!IntersectRects(wanted, shown, rect)) return;
  IntRect dest = wanted;
  // With the corner at 10, k = 3 and wanted columns 15 to 20, left becomes 10 + 5 / 3 * 3 = 13 and
  // right 10 + 12 / 3 * 3 = 22.
  if (k > 1) {
    // A magnified cel is drawn in whole magnified pixels; the pixels this
    // adds outside the dirty rectangle are put back after the draw.
    dest.left = corner.x + (wanted.left - corner.x) / k * k;
    dest.top = corner.y + (wanted.top - corner.y) / k * k;
    dest.right = corner.x + (wanted.right - corner.x + k - 1) / k * k;
    dest.bottom = corner.y + (wanted.bottom - corner.y + k - 1) / k * k;
  }
  IntRect source = dest;
  const int dx = m_poPlane->GetX();
  const int dy = m_poPlane->GetY();
  // Lives until Draw returns, so its destructor runs after the image is drawn. Without
  // magnification dest equals wanted and nothing is saved.
  PixelKeeper keeper(buffer, Offset(dest, dx, dy), Offset(wanted, dx, dy));
  // Both rectangles end up sized in cel pixels, with the scale passed separately. In the example
  // dest becomes 13 to 16 and source 11 to 14, which less the corner at 10 is cel columns 1 to 4,
  // right end exclusive.
  ScaleRect(dest, corner, k, false);
  ScaleRect(source, corner, k, true);

  SpriteDrawRequest request;
  request.loop = m_nLoop;
  request.cel = m_nCel;
  request.frameBuffer = buffer;
  request.destRect = Offset(dest, dx, dy);
  request.sourceRect = Offset(source, -m_oRect.left, -m_oRect.top);
  request.alpha = m_nAlpha;
  request.scale = k;
  request.coloured = false;
  m_poImage->Draw(request);
}

// ---------------------------------------------------------------------------
int kivView::PixelAlpha(int x, int y) const {
  uint32_t colour = 0;
  int kind = 0;
  m_poImage->GetPixel(m_nLoop, m_nCel, x, y, colour, kind);
  return static_cast<int>(colour >> 24);
}

// An empty range counts as opaque; the loops of GetOpaqueRect rely on this to end.
bool kivView::RowOpaque(int y, int left, int right) const {
  for (int x = left; x < right; ++x)
    if (PixelAlpha(x, y) != 255) return false;
  return true;
}

bool kivView::ColumnOpaque(int x, int top, int bottom) const {
  for (int y = top; y < bottom; ++y)
    if (PixelAlpha(x, y) != 255) return false;
  return true;
}

bool kivView::RowHasOpaque(int y, int width) const {
  for (int x = 0; x < width; ++x)
    if (PixelAlpha(x, y) == 255) return true;
  return false;
}

bool kivView::ColumnHasOpaque(int x, int height) const {
  for (int y = 0; y < height; ++y)
    if (PixelAlpha(x, y) == 255) return true;
  return false;
}

// Each edge is measured over the full width or height, independently of the others, and partly
// transparent pixels count as margin. Without any opaque pixel, each count reaches the whole
// height or width.
IntRect kivView::GetTransparentMargins() {
  IntRect margins;
  if (!HasCel()) return margins;
  int width = CelWidth();
  int height = CelHeight();
  while (margins.top < height && !RowHasOpaque(margins.top, width)) ++margins.top;
  while (margins.left < width && !ColumnHasOpaque(margins.left, height)) ++margins.left;
  while (margins.bottom < height && !RowHasOpaque(height - 1 - margins.bottom, width)) ++margins.bottom;
  while (margins.right < width && !ColumnHasOpaque(width - 1 - margins.right, height)) ++margins.right;
  return margins;
}

IntRect kivView::GetContentRect() {
  IntRect margins = GetTransparentMargins();
  return IntRect{margins.left, margins.top, CelWidth() - margins.right, CelHeight() - margins.bottom};
}

// Works inward in the order top, bottom, left, right, reading rows and columns at the current
// edges but not the interior.
IntRect kivView::GetOpaqueRect() {
  const IntRect none{};
  if (!HasCel()) return none;
  const int width = CelWidth();
  const int height = CelHeight();
  if (width <= 0 || height <= 0) return none;
  int left = 0, top = 0, right = width, bottom = height;

  // Top: every transparent pixel in the top row takes a corner off all round.
  while (!RowOpaque(top, left, right)) {
    ++left;
    --right;
    ++top;
    // The search for the top stops at the middle row. On a narrow cel left may meet right sooner;
    // the empty row then counts as opaque and the check after the bottom loop returns zeros.
    if (top >= height / 2) {
      Assert("y < iHeight / 2", __FILE__, __LINE__);
      return none;
    }
  }
  // Bottom: the corners shrink too while the rows are near the bottom.
  for (;;) {
    int y = bottom - 1;
    if (y < height / 2) {
      Assert("y >= iHeight / 2", __FILE__, __LINE__);
      return none;
    }
    if (RowOpaque(y, left, right)) break;
    --bottom;
    // The inset found at the top is used up before more width is given away: with left at 3, the
    // first two failed rows cost no width and the third moves left to 4.
    if (height - y >= left) {
      ++left;
      --right;
    }
  }
  if (left >= right) return none;
  // Left: when no opaque column is found left of the middle, the rows at
  // both ends are given up one at a time.
  const int startLeft = left;
  for (;;) {
    while (left < right && !ColumnOpaque(left, top, bottom)) ++left;
    // Shorter columns are more likely to be opaque, so the scan restarts from startLeft. Once no
    // rows remain, bottom > top is false and the loop ends.
    if (left >= width / 2 && bottom > top) {
      ++top;
      --bottom;
      left = startLeft;
      continue;
    }
    break;
  }
  if (left >= width / 2) {
    Assert("iLeft < iWidth / 2", __FILE__, __LINE__);
    return none;
  }
  // Mirrors the left search. Giving up rows here cannot spoil the left edge, whose column was
  // already opaque over a taller span.
  const int startRight = right;
  for (;;) {
    while (right > left && !ColumnOpaque(right - 1, top, bottom)) --right;
    if (right < width / 2 && bottom > top) {
      ++top;
      --bottom;
      right = startRight;
      continue;
    }
    break;
  }
  if (right < width / 2) {
    Assert("iRight >= iWidth / 2", __FILE__, __LINE__);
    return none;
  }
  return IntRect{left, top, right, bottom};
}
