// Triplets (33): eighteen small fans of three (two of them two); three top
// cards whose ranks run in a row (a king and an ace are neighbours) go to
// the discard pile together. A king as the last card left scores 156.
#pragma once

#include "Card/solitaire/room/solremoval.h"

namespace sol {

class TripletsHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  void AddCard(SolCard* card) override;
};

class Triplets : public RemovalGame {
 public:
  static constexpr int FANS = 18;
  static constexpr int DISCARD = 18;
  static constexpr int PILES = 19;
  static constexpr int WON = 51;
  static constexpr int WON_WITH_A_KING = 156;

  void ApplyOptions() override { threeSuits = IsOptionSet(0); }
  bool IsDealDone(SolHand*) override { return GetHand(16)->Size() == 3; }
  int GetNextDealHand(int index) override;
  bool IsWon() override { return score == WON || score == WON_WITH_A_KING; }
  int GetScore() override;
  bool HasMovesLeft() override;
  bool IsPlayable(SolCard* card) override;
  void OnUndoCard(SolCard* card) override;

  bool IsTriplet(const SolCard* a, const SolCard* b, const SolCard* c) const;

  bool threeSuits = false;
  // Where the Undo of a triplet stands: 1 after its first card, 0 after
  // its second (and before any).
  int undoCount = 0;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {20, 20, true}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new TripletsHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {}; }
  bool TwoChoices() override { return true; }
  bool SelectCard(SolCard* card) override;
  int ChoiceMarkPriority(SolCard* card) override { return card->GetPriority() + 1; }
  SolHand* Discarded() override { return GetHand(DISCARD); }
};

}  // namespace sol
