/*
 * Draws two plane features from line primitives: a filled or framed rectangle and a straight
 * segment. Setters here store the new state and call Invalidate; Draw then paints only what lies
 * inside the update rectangle, and nothing while the feature is hidden or has no plane. The
 * rectangle treats right and bottom as just outside it, while the segment's bounds include them,
 * so the segment has its own Invalidate and clips with the inclusive intersection.
 */
#include "kivlib/kivrect.h"

#include <algorithm>

#include "kivlib/kivplane.h"

// Edges that merely touch still count: {0, 0, 10, 10} and {10, 0, 20, 10} give {10, 0, 10, 10} and
// true. Vertical and horizontal lines depend on this, since their bounds have no width or no
// height.
bool IntersectRectsInclusive(IntRect& out, const IntRect& a, const IntRect& b) {
  IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  if (r.right >= r.left && r.bottom >= r.top) {
    out = r;
    return true;
  }
  out = IntRect{};
  return false;
}

// ---------------------------------------------------------------------------
kivRect::kivRect() = default;
kivRect::~kivRect() = default;

// Alpha goes in the top byte and the first component in the lowest: {1, 2, 3} with alpha 255 gives
// 0xFF030201.
uint32_t kivRect::Packed(const uint8_t colour[3]) const {
  return static_cast<uint32_t>(m_nAlpha) << 24 | static_cast<uint32_t>(colour[2]) << 16 |
         static_cast<uint32_t>(colour[1]) << 8 | colour[0];
}

void kivRect::MoveTo(int x, int y) {
  Invalidate();
  kivFeature::MoveTo(x, y);
  Invalidate();
}

void kivRect::SetSize(int width, int height) {
  Invalidate();
  kivFeature::SetSize(width, height);
  Invalidate();
}

void kivRect::Show() { ChangeHidden(false); }
void kivRect::Hide() { ChangeHidden(true); }

void kivRect::SetAlpha(int alpha) {
  if (alpha == m_nAlpha) return;
  m_nAlpha = static_cast<uint8_t>(alpha);
  if (m_poPlane && !m_bHidden) Invalidate();
}

void kivRect::SetFrameColor(int red, int green, int blue) {
  // The colour starts out as black, so the flag is tested too; otherwise a first call with 0, 0, 0
  // would return before turning the frame on.
  if (m_bFrameOn && m_aFrameColor[0] == red && m_aFrameColor[1] == green && m_aFrameColor[2] == blue) return;
  m_bFrameOn = true;
  m_aFrameColor[0] = static_cast<uint8_t>(red);
  m_aFrameColor[1] = static_cast<uint8_t>(green);
  m_aFrameColor[2] = static_cast<uint8_t>(blue);
  Invalidate();
}

void kivRect::SetFrameColor(uint32_t rgb) { SetFrameColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

void kivRect::SetFillColor(int red, int green, int blue) {
  // Comparing colours is enough because the fill flag follows from the colour: they start as black
  // and off, and only black means off.
  if (m_aFillColor[0] == red && m_aFillColor[1] == green && m_aFillColor[2] == blue) return;
  m_bFillOn = red != 0 || green != 0 || blue != 0;
  m_aFillColor[0] = static_cast<uint8_t>(red);
  m_aFillColor[1] = static_cast<uint8_t>(green);
  m_aFillColor[2] = static_cast<uint8_t>(blue);
  Invalidate();
}

void kivRect::SetFillColor(uint32_t rgb) { SetFillColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

void kivRect::Draw(const IntRect& update) {
  if (m_bHidden || !m_poPlane) return;
  IntRect r;
  if (!IntersectRects(r, m_oRect, update)) return;
  if (m_bFillOn) {
    uint32_t fill = Packed(m_aFillColor);
    for (int y = r.top; y < r.bottom; ++y) m_poPlane->DrawHorizontalLine(r.left, r.right - 1, y, fill, m_nDrawMode);
  }
  if (m_bFrameOn) {
    uint32_t frame = Packed(m_aFrameColor);
    // A side is drawn only where the clipped edge is still the rectangle's own. With left 10 and
    // an update starting at 12, r.left is 12 and the left side is skipped.
    if (r.top == m_oRect.top) m_poPlane->DrawHorizontalLine(r.left, r.right - 1, m_oRect.top, frame, m_nDrawMode);
    if (r.bottom == m_oRect.bottom)
      m_poPlane->DrawHorizontalLine(r.left, r.right - 1, m_oRect.bottom - 1, frame, m_nDrawMode);
    if (r.left == m_oRect.left) m_poPlane->DrawVerticalLine(m_oRect.left, r.top, r.bottom - 1, frame, m_nDrawMode);
    if (r.right == m_oRect.right)
      m_poPlane->DrawVerticalLine(m_oRect.right - 1, r.top, r.bottom - 1, frame, m_nDrawMode);
  }
}

// ---------------------------------------------------------------------------
kivLine::kivLine() = default;

kivLine::~kivLine() { Invalidate(); }

void kivLine::SetLine(int x1, int y1, int x2, int y2, int priority, int id) {
  SetEndpoints(x1, y1, x2, y2);
  InitAt(m_oRect.left, m_oRect.top, priority, id);
}

void kivLine::SetEndpoints(int x1, int y1, int x2, int y2) {
  SetStart(x1, y1);
  SetEnd(x2, y2);
}

void kivLine::SetStart(int x, int y) {
  m_oStart = kivPoint{x, y};
  UpdateBounds();
}

void kivLine::SetEnd(int x, int y) {
  m_oEnd = kivPoint{x, y};
  UpdateBounds();
}

// The endpoints may come in either order: (10, 5) to (4, 9) gives corner 4, 5, width 6 and height
// 4.
void kivLine::UpdateBounds() {
  int left = std::min(m_oStart.x, m_oEnd.x);
  int top = std::min(m_oStart.y, m_oEnd.y);
  MoveTo(left, top);
  SetWidth(std::max(m_oStart.x, m_oEnd.x) - left);
  SetHeight(std::max(m_oStart.y, m_oEnd.y) - top);
  Invalidate();
}

void kivLine::SetColor(int red, int green, int blue) {
  if (m_aColor[0] == red && m_aColor[1] == green && m_aColor[2] == blue) return;
  m_aColor[0] = static_cast<uint8_t>(red);
  m_aColor[1] = static_cast<uint8_t>(green);
  m_aColor[2] = static_cast<uint8_t>(blue);
  Invalidate();
}

void kivLine::SetAlpha(int alpha) {
  if (alpha == m_nAlpha) return;
  m_nAlpha = static_cast<uint8_t>(alpha);
  Invalidate();
}

void kivLine::SetDrawMode(int mode) {
  if (mode == m_nDrawMode) return;
  m_nDrawMode = mode;
  Invalidate();
}

void kivLine::Show() { ChangeHidden(false); }
void kivLine::Hide() { ChangeHidden(true); }

void kivLine::Invalidate() { InvalidateRect(IntRect{m_oRect.left, m_oRect.top, m_oRect.right + 1, m_oRect.bottom + 1}); }

bool kivLine::ClipToRect(const IntRect& update, kivPoint* first, kivPoint* second) {
  if (!first && !second) return false;
  IntRect c;
  // The result need not be tested: without overlap c is all zeros, so the steps below either
  // return false or bring both ends to 0, 0, which the last line turns into false.
  IntersectRectsInclusive(c, m_oRect, update);
  kivPoint p = m_oStart;
  kivPoint q = m_oEnd;
  const bool vertical = m_oRect.left == m_oRect.right;
  // The segment is treated as y = m * x + b; a vertical one is kept apart to avoid dividing by
  // zero. For (0, 0) to (10, 5) and an update spanning x 4 to 8, the ends become (4, 2) and (8,
  // 4).
  const double m = vertical ? 0.0 : static_cast<double>(q.y - p.y) / static_cast<double>(q.x - p.x);
  const double b = p.y - p.x * m;
  for (kivPoint* point : {&p, &q}) {
    if (point->x < c.left || point->x > c.right) {
      if (vertical) return false;
      point->x = std::clamp(point->x, c.left, c.right);
      point->y = static_cast<int>(point->x * m + b);
    }
    // Fixing x can leave y outside, so y is tested second and x recomputed from it; an x that then
    // falls outside means the line misses the area.
    if (point->y < c.top || point->y > c.bottom) {
      point->y = std::clamp(point->y, c.top, c.bottom);
      if (!vertical) {
        // A horizontal line outside the band has nowhere to go.
        if (m == 0.0) return false;
        point->x = static_cast<int>((point->y - b) / m);
        if (point->x < c.left || point->x > c.right) return false;
      }
    }
  }
  if (first) *first = p;
  if (second) *second = q;
  return !(p.x == 0 && p.y == 0 && q.x == 0 && q.y == 0);
}

void kivLine::Draw(const IntRect& update) {
  if (m_bHidden || !m_poPlane) return;
  kivPoint p, q;
  if (!ClipToRect(update, &p, &q)) return;
  uint32_t colour = static_cast<uint32_t>(m_nAlpha) << 24 | static_cast<uint32_t>(m_aColor[2]) << 16 |
                    static_cast<uint32_t>(m_aColor[1]) << 8 | m_aColor[0];
  m_poPlane->DrawLine(p.x, p.y, q.x, q.y, colour, m_nDrawMode);
}
