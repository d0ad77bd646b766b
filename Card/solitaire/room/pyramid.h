// Pyramid (26): twenty-eight cards in a pyramid of seven rows, pairs of free
// cards adding up to thirteen and kings alone go to the discard pile; a
// stock gives one card at a time, and seven cells may hold one card each.
#pragma once

#include "Card/solitaire/room/solremoval.h"

namespace sol {

class PyramidHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  void AddCard(SolCard* card) override;
  void AdvanceFan() override;
  void BackUpFan() override;

  // Where card n of the pyramid lies.
  static void PyramidPosition(int n, int& x, int& y);
  // The pyramid's card number of a card lying at (x, y); -1 off it.
  static int PyramidNumberAt(int x, int y);
  // A discard pile whose last card completes a pair or is a king, with the
  // stock empty.
  bool IsRemovalComplete();
};

class Pyramid : public RemovalGame {
 public:
  static constexpr int PYRAMID = 0;
  static constexpr int FIRST_CELL = 1;
  static constexpr int LAST_CELL = 7;
  static constexpr int STOCK_PILE = 8;
  static constexpr int WASTE = 9;
  static constexpr int DISCARD = 10;
  static constexpr int PILES = 11;
  static constexpr int CARDS = 28;

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override;
  SolHand* GetStockHand() override { return GetHand(STOCK_PILE); }
  bool IsDealtFaceUp(SolHand* hand, SolCard* card) override;
  bool IsDealDone(SolHand* hand) override;
  int GetFirstDealHand() override { return noReserve ? PYRAMID : FIRST_CELL; }
  int GetNextDealHand(int index) override;
  void StartPlay() override;
  void AfterMove() override;
  bool HasMovesLeft() override;
  bool IsWon() override;
  void OnUndoToStock() override;
  void OnUndoCard(SolCard* card) override;
  bool IsPlayable(SolCard* card) override;
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override;

  // Both cards of the next row lie on each card of rows 0 to 5.
  void LinkCoverers();
  // Under coveredDown covered cards show their backs and free ones their
  // faces.
  void UpdateFaces();
  // The cards leave the pyramid: the cards they lay on lose those links.
  void UncoverCards(SolCard* a, SolCard* b);
  static bool IsCovered(const SolCard* card);
  // Every card that could be removed now.
  std::vector<SolCard*> FreeCards();

  bool coveredDown = false;
  bool allToWin = false;
  bool noReserve = false;
  bool noWastePile = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new PyramidHand(spec, fan); }
  void ApplyRuleOptions() override;
  std::vector<bool> DealOptions() override { return {coveredDown, noReserve, winnableDeals}; }
  bool SelectCard(SolCard* card) override;
  void AfterSelect() override { EnableUndoByCounter(); }
  void AfterUndo() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;
  void LayRestoredCard(SolHand* hand, SolCard* card) override;

  SolHand* Discarded() override { return GetHand(DISCARD); }
  void RemoveThirteen(SolCard* a, SolCard* b) override;
};

}  // namespace sol
