// Best 21 and Fast 21: the stock turns one card at a time into the hand,
// and the player lays it on a column, counting blackjack values, or
// discards it. In Best 21 a column past 21 ends the round; in Fast 21 a
// card that would pass 21 is refused, and a column at 21, or of five cards
// under 21, is cleared and scores.
#pragma once

#include <array>
#include <vector>

#include "Card/solitaire/room/solarcade.h"

namespace sol {

// What both games share: the columns, the hand, the discard pile and the
// column counters.
class TwentyOneGame : public ArcadeGame {
 public:
  void CreateExtras() override;
  SolHand* GetStockHand() override { return GetHand(HandPile()); }
  // Nothing is dealt: play starts with the first stock card in the hand.
  void PrepareDeck() override;
  void StartPlay() override;
  // A double click on the hand card discards it while the discard pile has
  // room.
  int FindFoundationFor(SolCard* card) override;
  int FindTableauFor(SolCard* card) override { return FindFoundationFor(card); }
  bool ResumesClockOnRestore() override { return false; }

  int Columns() const { return static_cast<int>(columnCounters.size()); }
  int HandPile() const { return Columns(); }
  int DiscardPile() const { return Columns() + 1; }
  void ShowColumnValue(int column);
  const ArcadeCounter& ColumnCounter(int column) const { return columnCounters[static_cast<size_t>(column)]; }

 protected:
  explicit TwentyOneGame(int columns) : columnCounters(static_cast<size_t>(columns)) {}
  ArcadeHand* MakeHand(const ArcadePileSpec& spec, int index) override;
  virtual ArcadeHand* MakeColumn(const ArcadePileSpec& spec) = 0;
  virtual void CreateOwnCounters() {}
  // The first card placed in a column since the deal (or a restore) starts
  // the clock.
  void StartRoundWhenPlaced();
  std::vector<ArcadePileSpec> Piles(const int* columnX, int step, int discardCapacity);

  std::vector<ArcadeCounter> columnCounters;
};

// The hand pile of both games: a card leaving it brings the next stock card
// while the round goes on.
class TwentyOneHand : public ArcadeHand {
 public:
  using ArcadeHand::ArcadeHand;
  void RemoveCard(SolCard* card) override;
};

// Best 21: five columns; a column past 21 counts 0 and ends the round.
class FunHand : public TwentyOneHand {
 public:
  using TwentyOneHand::TwentyOneHand;
  void AddCard(SolCard* card) override;
};

class Fun : public TwentyOneGame {
 public:
  Fun() : TwentyOneGame(5) {}
  void AfterMove() override;
  bool HasMovesLeft() override;
  int GetArcadeScore() override;

 protected:
  std::vector<ArcadePileSpec> Layout() override;
  ArcadeHand* MakeColumn(const ArcadePileSpec& spec) override { return new FunHand(spec); }
};

// Fast 21: four columns; a card that would take a column past 21 (aces
// counted 1) is refused and costs points.
class ZipHand : public TwentyOneHand {
 public:
  using TwentyOneHand::TwentyOneHand;
  bool CanAccept(SolCard* card) override;
  // The column's sum with aces 1 and pictures 10.
  int GetLowValue();
};

class Zip : public TwentyOneGame {
 public:
  Zip() : TwentyOneGame(4) {}
  void AfterMove() override;
  int GetArcadeScore() override;
  // A refusal counts only when the player lets the card go over the column,
  // not while it is carried over the table or the marks are worked out.
  bool DropOnBestHand(SolCard* card) override;
  void ClearColumn(int column);
  void ShowCounters();

  int16_t twentyOnes = 0;
  int16_t fiveCardHands = 0;
  bool dropping = false;

 protected:
  std::vector<ArcadePileSpec> Layout() override;
  ArcadeHand* MakeColumn(const ArcadePileSpec& spec) override { return new ZipHand(spec); }
  void ClearRoundCounters() override;
  void CreateOwnCounters() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  ArcadeCounter twentyOnesCounter;
  ArcadeCounter fiveCardsCounter;
};

}  // namespace sol
