// Nestor (23): the deck dealt face up into six columns and ten cells (or
// eight-card columns and four cells); pairs of equal rank, each the top
// card of a different pile, go to the discard pile. No stock.
#pragma once

#include "Card/solitaire/room/solremoval.h"

namespace sol {

class NestorHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  void AddCard(SolCard* card) override;
};

class Nestor : public RemovalGame {
 public:
  static constexpr int COLUMNS = 6;
  static constexpr int FIRST_CELL = 6;
  static constexpr int LAST_CELL = 15;
  static constexpr int DISCARD = 16;
  static constexpr int PILES = 17;

  void ApplyOptions() override;
  void PlaceButtons() override;
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  void OnCardClick(SolCard* card, int x, int y) override;
  bool HasMovesLeft() override;
  bool IsPlayable(SolCard* card) override;
  void OnUndoCard(SolCard* card) override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return fourReserve ? 4 : 1; }

  bool fourReserve = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  OpenFan Fan() override { return {30, 20}; }
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new NestorHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {fourReserve, winnableDeals}; }
  bool SelectCard(SolCard* card) override;
  int ChoiceMarkPriority(SolCard* card) override;
  SolHand* Discarded() override { return GetHand(DISCARD); }
};

}  // namespace sol
