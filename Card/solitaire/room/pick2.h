// Pick 2 and Sum 11: cards are cleared from an overlapping layout by
// clicking free cards. Pick 2 takes two of equal or neighbouring rank, Sum
// 11 any cards that add up to eleven. The stock turns one card onto the
// draw spot; the card it pushes off fills the first gap of the layout, or
// goes back under the stock when the layout is full.
#pragma once

#include <vector>

#include "Card/solitaire/room/solarcade.h"

class kivView;

namespace sol {

// The layout and the draw spot of both games.
class LayoutHand : public ArcadeHand {
 public:
  using ArcadeHand::ArcadeHand;
  // A card arriving on an occupied draw spot pushes the old one off.
  void AddCard(SolCard* card) override;
};

class LayoutGame : public ArcadeGame {
 public:
  static constexpr int LAYOUT = 0;
  static constexpr int DRAW_SPOT = 1;

  SolHand* GetStockHand() override { return GetHand(DRAW_SPOT); }
  bool IsDealDone(SolHand* hand) override;
  int GetNextDealHand(int index) override;
  void StartPlay() override;
  // A press only holds the card; the release chooses it.
  void OnCardClick(SolCard* card, int x, int y) override;
  void OnCardDoubleClick(SolCard*, int, int) override {}
  void OnCardDrop(SolCard* card) override;
  bool IsPlayable(SolCard* card) override;

  // Is the card free: on the draw spot, or in the layout with nothing over
  // it?
  static bool IsFree(const SolCard* card);
  bool LayoutEmpty() { return Pile(LAYOUT)->Size() == 0; }
  // The free layout cards from the layout's top card down.
  std::vector<SolCard*> FreeLayoutCards();
  SolCard* DrawTop() { return Pile(DRAW_SPOT)->GetTopCard(); }
  // The cards the given ones covered lose them as coverers.
  void UncoverCards(const std::vector<SolCard*>& cards);
  // Takes a card off the table for the rest of the round.
  void TakeOff(SolCard* card);
  // Refills an empty draw spot from the stock.
  void RefillDrawSpot();

  virtual bool SelectCard(SolCard* card) = 0;
  virtual bool CanPlay(SolCard* card) = 0;

 protected:
  ArcadeHand* MakeHand(const ArcadePileSpec& spec, int) override { return new LayoutHand(spec); }
  std::vector<ArcadePileSpec> Piles(int layoutX, int layoutY, int drawY, const std::vector<LayoutSpot>& layout);
  void EndIfCleared();
};

class TakeTwo : public LayoutGame {
 public:
  ~TakeTwo() override;
  void CreateExtras() override;
  void AfterMove() override;
  void ClearSelection() override;
  int GetArcadeScore() override;
  bool SelectCard(SolCard* card) override;
  bool CanPlay(SolCard* card) override;
  // Counts the pair and sounds it when the two match.
  bool IsMatch(SolCard* a, SolCard* b);
  static bool Matches(const SolCard* a, const SolCard* b);
  void UpdateDisplays();

  int32_t pairsMade = 0;
  int32_t runsMade = 0;

 protected:
  std::vector<ArcadePileSpec> Layout() override;
  void ClearRoundCounters() override { pairsMade = runsMade = 0; }
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  ArcadeCounter runsCounter;
  ArcadeCounter pairsCounter;
};

class ElevenUp : public LayoutGame {
 public:
  static constexpr int ROWS = 6;
  void ApplyOptions() override;
  void CreateExtras() override;
  void AfterMove() override;
  void ClearSelection() override;
  int GetArcadeScore() override;
  bool SelectCard(SolCard* card) override;
  bool CanPlay(SolCard* card) override;
  int GetSelectionSum() const;
  void UpdateDisplays();
  const std::vector<SolCard*>& Selection() const { return selection; }

  int32_t elevensMade = 0;
  std::array<int32_t, ROWS> rowRemovals{};

 protected:
  std::vector<ArcadePileSpec> Layout() override;
  void ClearRoundCounters() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  void CountRows();
  void RemoveSelection();

  std::vector<SolCard*> selection;
  ArcadeCounter elevensCounter;
};

}  // namespace sol
