// A pile as the game lays it out on the table: the placed pile and what the
// game asks of its drawing (number label, transparency, the depth of its
// empty-place picture). This one draws nothing, so a game runs without a
// window; the screens' pile view derives from it and draws.
#pragma once

#include <cstdint>
#include <memory>

#include "bonus/game/pile.h"

class CGameSettings;
class CGameSprites;
class CSoundEngine;
class CSpriteGroup;

class CTablePile : public CPile {
 public:
  CTablePile(const CPile& pile, const CGameSettings& settings) : CPile(pile) { SetSettings(&settings); }
  CTablePile(const CTablePile&) = delete;
  CTablePile& operator=(const CTablePile&) = delete;

  // A CUSTOM label shows the value; other labels ignore it.
  virtual void ShowCustomNumber(int32_t value) {
    if (GetNumberMode() == NUMBER_CUSTOM) m_nCustomNumber = value;
  }
  virtual void HideNumber() { m_nNumberHidden = 1; }
  virtual void SetAlpha(int32_t alpha) { m_nAlpha = alpha; }
  virtual void SetBaseDepth(int32_t depth) { m_nBaseDepth = depth; }
  virtual int32_t IsBaseVisible() const { return IsVisible(); }
  // One frame of the label's animation.
  virtual void Update() {}

  int32_t GetCustomNumber() const { return m_nCustomNumber; }
  int32_t IsNumberHidden() const { return m_nNumberHidden; }
  int32_t GetAlpha() const { return m_nAlpha; }
  int32_t GetBaseDepth() const { return m_nBaseDepth; }

 private:
  int32_t m_nCustomNumber = 0;
  int32_t m_nNumberHidden = 0;
  int32_t m_nAlpha = 255;
  int32_t m_nBaseDepth = 0;
};

// Makes the table piles of a game from its pattern's pile records. The
// plain maker makes piles that draw nothing; the screens give the game one
// that makes drawn pile views.
class CPileMaker {
 public:
  virtual ~CPileMaker() = default;
  virtual std::unique_ptr<CTablePile> MakePile(const CPile& record, const CGameSettings& settings,
                                               CGameSprites* sprites, CSpriteGroup* group, CSoundEngine* sound) {
    (void)sprites;
    (void)group;
    (void)sound;
    return std::make_unique<CTablePile>(record, settings);
  }
};
