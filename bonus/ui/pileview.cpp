/*
 * Keeps a pile's empty-place sprite and number label in step with the pile itself. The overrides
 * run the base class's version first and then call PlaceBase, PlaceLabel or RefreshNumber, which
 * read position, angle, count and visibility back through the getters, so swapping the two steps
 * would draw the old state. Changes of cards or visibility end in RefreshNumber, the one place
 * that decides whether a number is shown.
 */
#include "bonus/ui/pileview.h"

#include "bonus/engine/spritegroup.h"
#include "bonus/game/gamesettings.h"

// The group gets the address of m_base, so the view must stay where it is while the group uses it.
// The virtual calls in this body run this class's versions, not those of a further subclass.
CPileView::CPileView(const CPile& pile, const CGameSettings& settings, CGameSprites& sprites, CSpriteGroup* group,
                     CSoundEngine* sound)
    : CTablePile(pile, settings) {
  const int32_t kind = GetKind();
  // Two digits; stocks go without the backing, foundations with the stars.
  m_counter.Init(&sprites, settings, 1, 2, sound, kind != PILE_STOCK);
  m_counter.AddToGroup(group, kind == PILE_FOUNDATION);
  m_base = sprites.GetPlace(kind);
  m_base.SetScale(CardsScale());
  if (group) group->Add(&m_base);
  PlaceBase();
  PlaceLabel();
  SetVisible(IsVisible());
  if (kind == PILE_STOCK) {
    m_bStock = true;
    for (int32_t i = 0; i < CGameSprites::STOCK_PICTURES; ++i) m_stock[i] = sprites.GetStockPicture(i);
  }
}

void CPileView::RemoveCard(const CCard& card) {
  CPile::RemoveCard(card);
  RefreshNumber();
}

void CPileView::RemoveCardAt(int32_t index) {
  CPile::RemoveCardAt(index);
  RefreshNumber();
}

void CPileView::RemoveAll() {
  CPile::RemoveAll();
  RefreshNumber();
}

void CPileView::AddCard(const CCard& card, int32_t onTop) {
  CPile::AddCard(card, onTop);
  RefreshNumber();
}

void CPileView::SetVisible(int32_t flag) {
  CPile::SetVisible(flag);
  m_base.visible = flag ? 1 : 0;
  m_base.Update();
  RefreshNumber();
}

void CPileView::SetX(int32_t x) {
  CPile::SetX(x);
  PlaceBase();
  PlaceLabel();
}

void CPileView::SetY(int32_t y) {
  CPile::SetY(y);
  PlaceBase();
  PlaceLabel();
}

void CPileView::SetZ(int32_t z) {
  CPile::SetZ(z);
  PlaceBase();
  PlaceLabel();
}

void CPileView::SetAngle(int32_t angle) {
  CPile::SetAngle(angle);
  PlaceBase();
}

void CPileView::SetStockState(int32_t state) {
  CPile::SetStockState(state);
  // The pile has taken the state by now; only the picture is skipped. The base takes just the
  // frame, so its position, scale and depth stay.
  if (!m_bStock || state < 0 || state >= CGameSprites::STOCK_PICTURES) return;
  m_base.frame = m_stock[state].frame;
  m_base.Update();
}

void CPileView::ShowCustomNumber(int32_t value) {
  if (GetNumberMode() != NUMBER_CUSTOM) return;
  CTablePile::ShowCustomNumber(value);
  m_nNumber = value;
  RefreshNumber();
}

void CPileView::SetAlpha(int32_t alpha) {
  CTablePile::SetAlpha(alpha);
  m_base.alpha = static_cast<uint8_t>(alpha);
  m_counter.SetAlpha(alpha);
}

void CPileView::SetBaseDepth(int32_t depth) {
  CTablePile::SetBaseDepth(depth);
  m_base.depth = depth;
  m_base.Update();
}

void CPileView::PlaceBase() { m_base.SetPosition(GetX(), GetY(), GetZ(), GetAngle()); }

void CPileView::PlaceLabel() {
  const int32_t x = GetX(), y = GetY(), w = CardWidth(), h = CardHeight();
  // A scale of 256 lifts by 16, 128 by 8. With y 200, h 100 and scale 256, the top label stands at
  // 134 and the bottom one at 274.
  const int32_t lift = CardsScale() * 16 / 256;
  int32_t lx = 0, ly = 0;
  switch (GetNumberPos()) {
    case NUMBER_TOP: lx = x - 2, ly = y - (h / 2 + lift); break;
    case NUMBER_BOTTOM: lx = x - 2, ly = y + h / 2 + lift * 3 / 2; break;
    case NUMBER_LEFT: lx = x - (w / 2 + 16), ly = y + 8; break;
    case NUMBER_RIGHT: lx = x + w / 2 + 11, ly = y - 16; break;
    default: return;
  }
  // A place off the table's left or top edge is not taken.
  if (lx >= 0) {
    m_nLabelX = lx;
    m_counter.SetX(lx);
  }
  if (ly >= 0) {
    m_nLabelY = ly;
    m_counter.SetY(ly);
  }
  m_counter.SetZ(GetZ() - 10);
}

void CPileView::RefreshNumber() {
  // Counted before the visibility test, so GetNumberValue is right even while the label is hidden.
  if (GetNumberMode() == NUMBER_CARDSCOUNT) m_nNumber = GetCount();
  if (GetNumberPos() == NUMBER_NONE || !IsVisible()) {
    m_counter.Hide();
    return;
  }
  m_counter.SetNumber(m_nNumber);
}

std::unique_ptr<CTablePile> CPileViewMaker::MakePile(const CPile& record, const CGameSettings& settings,
                                                     CGameSprites* sprites, CSpriteGroup* group, CSoundEngine* sound) {
  // The view takes the sprites by reference, so null has to be caught here.
  if (!sprites) return CPileMaker::MakePile(record, settings, sprites, group, sound);
  return std::make_unique<CPileView>(record, settings, *sprites, group, sound);
}
