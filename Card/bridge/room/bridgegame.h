// What happens next at the bridge table. The room script calls TurnStep each
// time it enters its state 1; the step looks at bridgeState, does exactly one
// thing (deal, ask a computer for a call or a card, open the person's
// bidding box, sweep a trick, score a hand, show the score sheet, start the
// next hand) and arranges to be called again: after some ticks, at the end
// of an animation or a spoken remark, or when the person acts. It also keeps
// the player's Bridge statistics and pays the game's rewards.
#pragma once

#include <vector>

#include "Card/card.h"
#include "kivlib/kivobject.h"

class BridgeState;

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
  // The person's call from the bidding box: entered, then announced.
  void MakeHumanCall(int call);
  // Runs the play-card animation, which enters the card.
  void PlayCard(int seat, CardCode card);
  // The seat's remark of the kind, whose end cues the turn (at once without
  // one).
  void Chat(int seat, int kind);
  int EndTrick();
  // The remark is spoken; its end cues the turn (at once without it).
  void Say(const CardRemark& remark);
  // Frees the computer players' trial deals: at every new hand, game,
  // replay, restore and when the room closes.
  static void FreeTrialCache();
  // The two hooks after the last card of the deal.
  void AfterDeal() {}
  void AfterDealSorted() {}

  // Kind 0 rubbers played, 1 rubbers won, 2 net points; none while a hand
  // is replayed or under double dummy.
  void RecordStatistic(int kind);
  // Kind 0 at the end of a hand, 1 at the end of a rubber.
  void AwardRewards(int kind);
  // The triggers the hand (kind 0) or the rubber (kind 1) earns South.
  static std::vector<int> RewardsEarned(BridgeState& state, int kind);

 private:
  void EndOfHand();
  void ShowScoreSheet();
  bool OfferClaim(int seat);
  static bool SeatIsSilent(int seat);
};

extern BridgeGame* bridgeGame;
