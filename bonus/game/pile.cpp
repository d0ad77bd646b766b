/*
 * Works out where a pile's cards lie, which card a point hits and how far a card-sized rectangle
 * overlaps the pile. Drawing takes the pile's position as the centre of the first card, while the
 * hit tests take it as that card's top-left corner, so mouse points are first moved by half a
 * card. Clicks and drags pass the area test, then the card lookup, and end in the base class,
 * which runs the script. Places are counted from the bottom and depths from the top. Sizes and
 * steps come from settings that the pile points to but does not own.
 */
#include "bonus/game/pile.h"

#include <initializer_list>

#include "bonus/engine/vector2.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/overlaprect.h"
#include "bonus/game/scriptstream.h"

int32_t CPile::CardWidth() const { return m_pSettings ? m_pSettings->cardWidth : 0; }
int32_t CPile::CardHeight() const { return m_pSettings ? m_pSettings->cardHeight : 0; }
int32_t CPile::StepX() const { return m_pSettings ? m_pSettings->scaledStepX : 0; }
int32_t CPile::StepY() const { return m_pSettings ? m_pSettings->scaledStepY : 0; }
int32_t CPile::CardsScale() const { return m_pSettings ? m_pSettings->cardsScale : 256; }

void CPile::GetPositionAt(int32_t i, int32_t& x, int32_t& y) const {
  x = m_nX;
  y = m_nY;
  switch (GetDisposition()) {
    // A squared pile rises two units for every five cards. Integer division keeps cards 0 to 4
    // level, and card 12 lies 12 / 5 * 2 = 4 units higher.
    case DISPOSITION_PILE: y = m_nY - (i / 5) * 2; break;
    case DISPOSITION_CVU: y = m_nY - i * StepY(); break;
    case DISPOSITION_CVD: y = m_nY + i * StepY(); break;
    case DISPOSITION_CHL: x = m_nX - i * StepX(); break;
    case DISPOSITION_CHR: x = m_nX + i * StepX(); break;
    default: break;
  }
}

// The search runs up from the bottom, so the lowest of several cards with one id gives the
// position. Callers should set x and y beforehand in case there is none.
void CPile::GetCardPosition(int32_t id, int32_t& x, int32_t& y) const {
  for (int32_t i = 0; i < GetCount(); ++i) {
    if (m_cards[i].GetId() == id) {
      GetPositionAt(i, x, y);
      return;
    }
  }
}

// Moves a position on by one card. A squared pile leaves it alone, without the small rise that
// GetPositionAt adds.
void CPile::StepPosition(int32_t& x, int32_t& y) const {
  switch (GetDisposition()) {
    case DISPOSITION_CVU: y -= StepY(); break;
    case DISPOSITION_CVD: y += StepY(); break;
    case DISPOSITION_CHL: x -= StepX(); break;
    case DISPOSITION_CHR: x += StepX(); break;
    default: break;
  }
}

bool CPile::HitTest(int32_t px, int32_t py) const {
  const int32_t w = CardWidth(), h = CardHeight(), sx = StepX(), sy = StepY(), n = GetCount();
  const int32_t x = m_nX, y = m_nY;
  // Cards are drawn centred on their positions; the area is worked out with
  // the position as the card's top-left corner.
  const CVector2 point(static_cast<float>(px + w / 2), static_cast<float>(py + h / 2));
  int32_t cx = 0, cy = 0, width = 0, height = 0;
  switch (GetDisposition()) {
    case DISPOSITION_PILE:
      // With y 200, height 100 and 12 cards the rise is 4: the centre is 248 and the height 104,
      // so the area runs from 196 to 300.
      cx = x + w / 2, cy = y + (h - (n / 5) * 2) / 2, width = w, height = h + (n / 5) * 2;
      break;
    case DISPOSITION_CVU:
      cx = x + w / 2, cy = y + (h - n * sy) / 2, width = w, height = h + n * sy;
      break;
    case DISPOSITION_CVD:
      cx = x + w / 2, cy = y + (n * sy + h) / 2, width = w, height = n * sy + h;
      break;
    case DISPOSITION_CHL:
      cx = x + (w - (n - 1) * sx) / 2, cy = y + h / 2, width = (n - 1) * sx + w, height = h;
      break;
    case DISPOSITION_CHR:
      cx = x + ((n - 1) * sx + w) / 2, cy = y + h / 2, width = (n - 1) * sx + w, height = h;
      break;
    default:
      // Read stores the disposition unchecked, so an unknown value can get here; such a pile is
      // never hit.
      return false;
  }
  const CVector2 centre(static_cast<float>(cx), static_cast<float>(cy));
  const CVector2 size(static_cast<float>(width), static_cast<float>(height));
  return PointInRotatedRect(centre, size, m_nAngle, point);
}

int32_t CPile::CardAt(int32_t px, int32_t py) const {
  return CardAtMoved(px + CardWidth() / 2, py + CardHeight() / 2);
}

int32_t CPile::CardAtMoved(int32_t px, int32_t py) const {
  const int32_t n = GetCount();
  if (n == 0) return -1;
  const int32_t w = CardWidth(), h = CardHeight(), sx = StepX(), sy = StepY();
  int32_t i = n - 1;
  // A cascade without a step has all its cards in one place: the top card
  // answers.
  switch (GetDisposition()) {
    case DISPOSITION_PILE: return 0;
    // An upward cascade is measured from the lower edge of its first card. With y 300, height 100
    // and step 20, a point at 350 gives (400 - 350) / 20 = 2, the third card from the bottom. The
    // step test also prevents a division by zero when there are no settings.
    case DISPOSITION_CVU: if (sy > 0) i = (m_nY + h - py) / sy; break;
    case DISPOSITION_CVD: if (sy > 0) i = (py - m_nY) / sy; break;
    case DISPOSITION_CHL: if (sx > 0) i = (m_nX + w - px) / sx; break;
    case DISPOSITION_CHR: if (sx > 0) i = (px - m_nX) / sx; break;
    default: return -1;
  }
  // The last card shows in full and covers more than one step, so points beyond its first strip
  // count as that card: with 3 cards, 7 becomes 2.
  if (i > n - 1) i = n - 1;
  if (i < 0) return -1;  // before the first card (a turned pile's corner)
  // Without cascade moving only the top card can be picked.
  if (!IsCascadeMoving() && i != n - 1) return -1;
  // Turns the place into a depth: of 5 cards, place 4 is depth 0 and place 1 is depth 3.
  return n - 1 - i;
}

int32_t CPile::ClickAt(const CPoint& point, int32_t pile) {
  // The area test must come first, because CardAt limits far points to the top card and answers 0
  // for any point on a squared pile that holds cards.
  if (!HitTest(point.x, point.y)) return -1;
  const int32_t depth = CardAt(point.x, point.y);
  return depth < 0 ? -1 : ClickCardAt(pile, depth);
}

int32_t CPile::BeginDragAtPoint(const CPoint& point, int32_t pile) {
  if (!HitTest(point.x, point.y)) return -1;
  const int32_t depth = CardAt(point.x, point.y);
  return depth < 0 ? -1 : BeginDragAt(depth, pile);
}

COverlapRect CPile::Extent(int32_t n) const {
  const int32_t w = CardWidth(), h = CardHeight(), sx = StepX(), sy = StepY();
  const int32_t x = m_nX, y = m_nY;
  // The rectangle is not turned with the pile. It starts as the bare card place, which is also the
  // answer for an empty pile.
  COverlapRect extent(x, y, x + w, y + h);
  if (n > 0) {
    switch (GetDisposition()) {
      case DISPOSITION_PILE: extent.m_nTop = y - (n / 5) * 2; break;
      case DISPOSITION_CVU: extent.m_nTop = y - n * sy; break;
      case DISPOSITION_CVD: extent.m_nBottom = y + h + n * sy; break;
      case DISPOSITION_CHL: extent.m_nLeft = x - n * sx; break;
      case DISPOSITION_CHR: extent.m_nRight = x + w + n * sx; break;
      default: break;
    }
  }
  return extent;
}

int32_t CPile::OverlapsHalf(int32_t px, int32_t py) const {
  // Extent would return the bare card place for an unknown disposition, so such values are turned
  // away here.
  if (GetDisposition() < DISPOSITION_PILE || GetDisposition() > DISPOSITION_CHR) return 0;
  const int32_t w = CardWidth(), h = CardHeight();
  const COverlapRect probe(px, py, px + w, py + h);
  return COverlapRect::OverlapPercent(Extent(GetCount()), probe) >= 50 ? 1 : 0;
}

int64_t CPile::CoveredBy(int32_t px, int32_t py, int32_t n) const {
  if (GetDisposition() < DISPOSITION_PILE || GetDisposition() > DISPOSITION_CHR) return 0;
  const COverlapRect probe(px, py, px + CardWidth(), py + CardHeight());
  // A count of 0 still tests against the card place; only a negative one means the whole pile.
  return COverlapRect::SharedArea(Extent(n < 0 ? GetCount() : n), probe);
}

void CPile::Write(CScriptStream& stream) const {
  // The base record comes first, then angle, x, y and z; Read must take them in this order. The
  // stock state and the settings are not stored.
  CPileBase::Write(stream);
  for (int32_t value : {m_nAngle, m_nX, m_nY, m_nZ}) stream.WriteInt(value);
}

void CPile::Read(CScriptStream& stream) {
  CPileBase::Read(stream);
  const int32_t angle = stream.ReadInt();
  const int32_t x = stream.ReadInt();
  const int32_t y = stream.ReadInt();
  const int32_t z = stream.ReadInt();
  // The virtual setters are used so that a derived class that overrides them sees the loaded
  // values.
  SetAngle(angle);
  SetX(x);
  SetY(y);
  SetZ(z);
}
