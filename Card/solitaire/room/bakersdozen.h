// Baker's Dozen (1), Beleaguered Castle (3) and Fortress (16): every card
// lies in the columns (in Beleaguered Castle the aces on the foundations),
// no cells, no stock; only a column's top card moves.
#pragma once

#include "Card/solitaire/room/solopen.h"

namespace sol {

class BakersHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};
class BelCastleHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};
class FortressHand : public BaseRankHand {
 public:
  using BaseRankHand::BaseRankHand;
};

class BakersDozen : public OpenGame {
 public:
  static constexpr int COLUMNS = 13;
  static constexpr int FIRST_FOUNDATION = 13;

  void ApplyOptions() override { twoFaceDown = IsOptionSet(0); }
  int GetNextDealHand(int index) override { return index >= COLUMNS - 1 ? 0 : index + 1; }
  bool IsDealDone(SolHand* hand) override;
  // Every face-up king goes under the other cards of its column.
  void StartPlay() override;

  bool twoFaceDown = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {17, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new BakersHand(spec, fan); }
  void ApplyRuleOptions() override;
  std::vector<bool> DealOptions() override { return {twoFaceDown}; }
};

class BelCastle : public OpenGame {
 public:
  static constexpr int COLUMNS = 8;
  static constexpr int FIRST_FOUNDATION = 8;

  void ApplyOptions() override { inSuit = IsOptionSet(0); }
  // The aces go to the end of the deck, so that they are dealt first.
  void PrepareDeck() override;
  int GetFirstDealHand() override { return FIRST_FOUNDATION + 3; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;

  bool inSuit = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {25, 17}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new BelCastleHand(spec, fan); }
  void ApplyRuleOptions() override;
};

class Fortress : public OpenGame {
 public:
  static constexpr int COLUMNS = 10;
  static constexpr int FIRST_FOUNDATION = 10;

  void ApplyOptions() override;
  void PlaceButtons() override;
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  void Undo() override { UndoFreeingBaseRank(); }

  bool onlyAces = false;
  bool onlyKings = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {25, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new FortressHand(spec, fan); }
  void ApplyRuleOptions() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;
};

// Moves the deck's aces to its end in the suit order given, so that the
// deal lays them first; the foundations then count four cards.
void MoveAcesToEnd(Solitaire_Game& game, const int (&suits)[4]);

}  // namespace sol
