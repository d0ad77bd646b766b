// What happens next at the bridge table. The room script calls TurnStep each
// time it enters its state 1; the step looks at bridgeState, does one thing
// and arranges to be called again (after some ticks, at the end of an
// animation, or when the person acts). For now the step deals a hand and
// then waits: the auction and the play come with the playable game.
#pragma once

#include "Card/card.h"
#include "kivlib/kivobject.h"

class BridgeGame : public kivObject {
 public:
  ~BridgeGame() override = default;

  // A new rubber: the replay flag off, the score cleared, the dialogs
  // closed, and (outside the tutorial) the first step at once.
  void NewGame();
  void TurnStep();
  // Enters a legal call; with cueRoom the turn goes on (after a pause when
  // the auction has just ended).
  void MakeCall(int seat, int call, bool cueRoom);
  // Runs the play-card animation, which enters the card.
  void PlayCard(int seat, CardCode card);
  int EndTrick();
  // Frees the computer players' trial deals: at every new hand, game,
  // replay, restore and when the room closes.
  static void FreeTrialCache();
  // The two hooks after the last card of the deal.
  void AfterDeal() {}
  void AfterDealSorted() {}
};

extern BridgeGame* bridgeGame;
