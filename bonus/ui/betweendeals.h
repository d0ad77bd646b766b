// The two screens between deals: the one of a deal that cannot be played on
// (buy jokers and removers with the money won, try the deal again, or go to
// the main menu), and the bonus games with the card backs the player may
// choose.
#pragma once

#include <cstdint>

#include "bonus/ui/dialog.h"

class CNoMovesLeftDialog : public CDialog {
 public:
  static constexpr int32_t kEncouragements = 13;  // "text_fail_level_1.hlp" ...

  // Loads "no_moves_left.cfg" over the in-game screen: the load's result.
  int32_t Load(CGameContext* context);
  int Update() override;
  int OnKeyDown(int key) override;
  int32_t OnCommand(CControl* control) override;
  // The purchase buttons by what the deal allows, the cost and the money.
  void RefreshButtons();

  int32_t GetJokerCost() const { return m_jokerCost; }
  int32_t GetRemoverCost() const { return m_removerCost; }

 private:
  int16_t m_jokerCost = 0;
  int16_t m_removerCost = 0;
};

class CBonusGamesDialog : public CDialog {
 public:
  static constexpr int32_t kBonusGames = 10;
  static constexpr int32_t kCardBacks = 16;  // the profile keeps sixteen

  int32_t Load(CGameContext* context);
  // Builds the card back buttons; 0 without their picture.
  int32_t OnLoaded() override;
  int32_t OnCommand(CControl* control) override;
  void Redraw(CDialog* closed) override;
  void ShowCardBackIcon(int32_t back);

 private:
  int16_t m_complexityPending = 0;
  int16_t m_backAtOpening = 0;
};
