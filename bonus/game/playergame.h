// The game the player plays: a deal with the player's undo, the score that
// each step earned, the sequence bonus and the deal's start.
#pragma once

#include <cstdint>
#include <memory>

#include "bonus/game/cardgame.h"
#include "bonus/game/hintadvisor.h"

class CPlayerGame : public CCardGame {
 public:
  using CCardGame::CCardGame;

  // Grants the level's jokers and removers, closes a stock without redeals,
  // runs every pile's oninit script (which deals) and arranges the deal.
  void StartGame(CGameSettings& settings, int32_t jokers, int32_t removers);

  // A press may start a drag; its release drops the dragged cards or
  // clicks a pile.
  void OnButtonDown(int32_t x, int32_t y) override;
  void OnButtonUp(int32_t x, int32_t y) override;
  void Undo() override;
  // Binds the hint advisor to this game after the base reset.
  int32_t Reset(int32_t ownsPiles) override;
  // Spends a hint and lets the advisor play (or, checking, look for) the
  // best move; a hint that plays nothing is given back.
  int32_t Hint(int32_t checkOnly, int32_t second) override;
  int32_t CanFinish() override { return m_advisor.IsKlondikeSolved() ? 1 : 0; }
  CHintAdvisor& GetAdvisor() { return m_advisor; }
  // The frame step: the deal's state machine, finishing and clearing too.
  int32_t Update(int32_t step, int32_t x, int32_t y) override;
  // The player takes the score: won, and the table is cleared.
  void TakeScore() {
    SetResult(RESULT_WON);
    SetState(GAME_CLEARING);
  }
  void ResetClock() { GetLevelState().ResetClock(); }
  void FinishLevelState() { GetLevelState().Finish(); }
  bool IsDecided() const { return GetResult() != RESULT_UNTESTED; }
  bool IsWonOrFinishing() const { return GetResult() == RESULT_WON || GetResult() == RESULT_CAN_FINISH; }
  // Plays the cards that can go to the foundations (priority 4).
  void FinishingMoves();
  // The ending step: cards fly off the top (up) or the bottom of the
  // screen, and once they are gone the piles are cleared.
  void ClearTable(int32_t up);
  int32_t AddScore(int32_t points, int32_t record) override;
  void AddToSequence(int32_t n) override;
  void CutSequence() override;
  std::unique_ptr<CIntList> GetSequenceList() override;
  int32_t GetThinkTime(int32_t n, int32_t total) override { return GetHistory().GetThinkTime(n, total); }

  // Sounds of a drop that nothing took: near its own pile, or elsewhere.
  static constexpr int32_t kSoundBackHome = 7;
  static constexpr int32_t kSoundRefused = 8;
  // Sounds of the deal: cards falling onto the quiet piles, cards flying in
  // to the others.
  static constexpr int32_t kSoundDealFall = 5;
  static constexpr int32_t kSoundDealFly = 4;

 protected:
  void EndFlights() override;

 private:
  // The drop of the dragged cards where they were let go.
  void Drop();
  // A step committed since the history held stepsBefore steps whose cards
  // flew nowhere (a click that only spends a stock's redeals, a card turned
  // over) ends as a step whose cards landed: the deal is tested, so one left
  // without a move ends.
  void EndStillStep(int32_t stepsBefore);
  void FinishingStep();
  void PlayDealSounds();

  CHintAdvisor m_advisor;
};
