// Baroness (2): five columns fed five cards a click from the stock (the
// last two cards go to two side piles); kings alone and pairs of top cards
// adding up to thirteen go to the discard pile.
#pragma once

#include "Card/solitaire/room/solremoval.h"

namespace sol {

class BaronessHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
};

class Baroness : public RemovalGame {
 public:
  static constexpr int COLUMNS = 5;
  static constexpr int DISCARD = 5;
  static constexpr int FIRST_SIDE = 6;
  static constexpr int PILES = 8;

  void ApplyOptions() override;
  SolHand* GetStockHand() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override { return index >= COLUMNS - 1 ? 0 : index + 1; }
  void CreateHands() override;
  void StartPlay() override;
  bool IsWon() override;
  int GetScore() override;
  bool HasMovesLeft() override;
  void OnUndoToStock() override { ++drawsLeft; }
  void OnUndoCard(SolCard* card) override;
  bool IsPlayable(SolCard* card) override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 2; }

  // Stock cards still to come; the side piles take the last two.
  int drawsLeft = 48;
  // The column the stock feeds next.
  int nextColumn = 0;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {25, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new BaronessHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {winnableDeals}; }
  bool SelectCard(SolCard* card) override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

  SolHand* Discarded() override { return GetHand(DISCARD); }
  void RemoveThirteen(SolCard* a, SolCard* b) override;

 private:
  // Playable piles: the columns and the side piles.
  std::vector<SolCard*> Tops();
};

}  // namespace sol
