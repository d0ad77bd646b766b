// The game the player plays: a deal with the player's undo, the score that
// each step earned, the sequence bonus and the deal's start.
#pragma once

#include <cstdint>
#include <memory>

#include "bonus/game/cardgame.h"

class CPlayerGame : public CCardGame {
 public:
  using CCardGame::CCardGame;

  // Grants the level's jokers and removers, closes a stock without redeals,
  // runs every pile's oninit script (which deals) and arranges the deal.
  void StartGame(CGameSettings& settings, int32_t jokers, int32_t removers);

  void Undo() override;
  int32_t AddScore(int32_t points, int32_t record) override;
  void AddToSequence(int32_t n) override;
  void CutSequence() override;
  std::unique_ptr<CIntList> GetSequenceList() override;
  int32_t GetThinkTime(int32_t n, int32_t total) override { return GetHistory().GetThinkTime(n, total); }
};
