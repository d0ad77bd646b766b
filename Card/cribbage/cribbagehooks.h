// What the cribbage rules ask of the world around them: who sits where, the
// options, and the table and turn flow that the rules ask to redraw, peg or
// carry on. The turn flow answers for the program; tests and tools give their
// own, so the rules run without a window and each side effect can be counted.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/cribbage/cribbagesettings.h"

// The play as the scoring sees it (built for one scoring, never stored).
struct CribbageTrickInfo {
  CardCode cards[8] = {};
  int32_t seriesLength = 0;
  int32_t count = 0;
  int32_t ranks[8] = {};
  int32_t numCards = 0;
};

// The world outside the rules: who sits where, the options, and the table and
// turn flow that the rules ask to redraw, peg or carry on. The defaults do
// nothing and answer as a game of a person against the computer would.
class CribbageHooks {
 public:
  virtual ~CribbageHooks() = default;
  virtual bool IsPlayerHuman(int seat) { return seat == 0; }
  virtual bool IsPlayerAI(int seat) { return seat == 1; }
  virtual bool CanSeatSpeak(int) { return true; }
  virtual CribbageSettings& GetSettings() { return m_oSettings; }
  // The table.
  virtual void ClearTable() {}
  virtual void RefreshCrib() {}
  virtual void DimPlayedCards() {}
  virtual void DimSeat(int /*seat*/) {}
  virtual void ShowPegPoints(bool /*heels*/, bool /*go*/, int /*goSeat*/) {}
  virtual void HidePegPoints() {}
  virtual void ResetPegs() {}
  virtual void ShowGoButton(bool /*show*/, bool /*enable*/) {}
  // The turn flow: move the peg of the current seat (or the other seat), then
  // go on; go on after the given ticks; speak a comment, then go on.
  virtual void MovePeg(bool /*advanceSeatAfter*/, bool /*pegOtherSeat*/) {}
  virtual void StepLater(int /*ticks*/) {}
  virtual void SpeakComment(int /*event*/, bool /*humanSpeaks*/) {}
  virtual int GetGamePause() { return 0; }
  // A play of the seat scored points (the reward check of a play).
  virtual void PlayScored(int /*seat*/, const CribbageTrickInfo& /*info*/) {}
  virtual void ClearRewardsBlocked() {}

 private:
  CribbageSettings m_oSettings;
};

