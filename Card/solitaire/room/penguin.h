// Penguin (24): three cards of the deal's beak rank start on the
// foundations, which build up in suit from the beak, turning from king to
// ace; seven columns build down in suit, also turning, and move whole
// same-suit runs; seven cells below them hold cards aside.
#pragma once

#include <cstdint>

#include "Card/solitaire/room/solopen.h"

namespace sol {

class PenguinHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // With restricted filling an empty column takes only a card one below
  // the beak (a run starting with one), unless it comes off a foundation.
  bool CanAccept(SolCard* card) override;
};

class Penguin : public OpenGame {
 public:
  static constexpr int COLUMNS = 7;
  static constexpr int FIRST_CELL = 7;
  static constexpr int FIRST_FOUNDATION = 14;
  static constexpr int PILES = 18;

  void ApplyOptions() override;
  void PlaceButtons() override;
  bool GetVariantFlag(int k) override;
  // Chooses the beak (kept when the deal is replayed) and moves its cards
  // to the end of the deck, so that they are dealt first.
  void PrepareDeck() override;
  int GetFirstDealHand() override { return FIRST_FOUNDATION; }
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  void StartPlay() override;
  SolSearchState* CreateSearchState() override;
  // Writes the found deal into the deck; PrepareDeck then keeps its beak.
  void ApplySearchDeal(SolSearchState* state) override;
  int GetSearchDifficulty() override { return 0; }

  // The rank of the first card of foundation 14; 0 before the deal.
  int BeakRank();

  bool fillingRestricted = false;
  bool fourthFirst = false;
  bool replayingDeal = false;
  int8_t beakRank = -1;
  // The deal in play came from the search (its "Same Deal" replays too):
  // the beak is the searched one and its cards lie where the search put
  // them.
  bool dealSearched = false;
  bool searchApplied = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {18, 20, false, true}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new PenguinHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {fourthFirst, winnableDeals}; }
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;
};

}  // namespace sol
