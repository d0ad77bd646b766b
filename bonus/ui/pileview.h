// A pile as drawn on the table: its empty-place picture, its number label
// and, for a stock, the three pictures of its states. Every card change
// refreshes the label. Games make these through CPileViewMaker.
#pragma once

#include <cstdint>

#include "bonus/engine/sprite.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/tablepile.h"
#include "bonus/ui/pilecounter.h"

class CGameSettings;
class CSoundEngine;
class CSpriteGroup;

class CPileView : public CTablePile {
 public:
  // The sprites and the label join the group; the sound engine may be null.
  CPileView(const CPile& pile, const CGameSettings& settings, CGameSprites& sprites, CSpriteGroup* group,
            CSoundEngine* sound);
  CPileView(const CPileView&) = delete;
  CPileView& operator=(const CPileView&) = delete;

  void RemoveCard(const CCard& card) override;
  void RemoveCardAt(int32_t index) override;
  void RemoveAll() override;
  void AddCard(const CCard& card, int32_t onTop) override;
  void SetVisible(int32_t flag) override;
  void SetX(int32_t x) override;
  void SetY(int32_t y) override;
  void SetZ(int32_t z) override;
  void SetAngle(int32_t angle) override;
  void SetStockState(int32_t state) override;

  void ShowCustomNumber(int32_t value) override;
  void HideNumber() override {
    CTablePile::HideNumber();
    m_counter.Hide();
  }
  void SetAlpha(int32_t alpha) override;
  void SetBaseDepth(int32_t depth) override;
  int32_t IsBaseVisible() const override { return m_base.visible ? 1 : 0; }
  void Update() override { m_counter.Update(); }

  const CSprite& GetBaseSprite() const { return m_base; }
  const CPileCounter& GetCounter() const { return m_counter; }
  int32_t GetNumberValue() const { return m_nNumber; }
  // Where the label stands; (-1, -1) before it is placed.
  int32_t GetLabelX() const { return m_nLabelX; }
  int32_t GetLabelY() const { return m_nLabelY; }

 private:
  void PlaceBase();
  void PlaceLabel();
  void RefreshNumber();

  CSprite m_base;
  CPileCounter m_counter;
  CSprite m_stock[CGameSprites::STOCK_PICTURES];
  bool m_bStock = false;
  int32_t m_nNumber = 0;
  int32_t m_nLabelX = -1;
  int32_t m_nLabelY = -1;
};

// Makes drawn pile views for a game; without sprites it makes plain piles.
class CPileViewMaker : public CPileMaker {
 public:
  std::unique_ptr<CTablePile> MakePile(const CPile& record, const CGameSettings& settings, CGameSprites* sprites,
                                       CSpriteGroup* group, CSoundEngine* sound) override;
};
