// Bowling, solitaire variant 5: ten pin piles stand in a triangle; cards
// turned from the stock one at a time go onto the pins, which hold rising
// ranks from the front pin to the back row, or onto the ball piles. A ball
// ends when every pin holds a card or its ball pile is full; the pins that
// hold cards are the pins knocked down. One to four bowlers (the people
// seated) take turns, each with a score sheet of ten frames scored by the
// rules of ten-pin bowling.
#pragma once

#include <array>
#include <cstdint>

#include "Card/solitaire/room/solgrid.h"
#include "Card/solitaire/solgridscore.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"

namespace sol {

class BowlingHand : public GridHand {
 public:
  using GridHand::GridHand;
  bool CanAccept(SolCard* card) override;
  // Only the ball piles fan out; every other pile stacks its cards.
  void AdvanceFan() override;
  void BackUpFan() override;
};

// The name on a score sheet: three letters, not to be edited.
class BowlerName : public kivText {};

// A bowler's sheet: the balls and running totals of the ten frames.
class BowlingScoreSheet : public kivView {
 public:
  static constexpr int32_t VIEW = 2478;
  static constexpr int SLOTS = 31;

  ~BowlingScoreSheet() override;
  void Show() override;
  void Hide() override;
  void ShowBall(const BowlerScore& score, int frame, int ball, int pins);
  void ShowTotals(const BowlerScore& score);
  void ClearTexts();
  void ShowName(const char* name);
  kivText* Slot(int i) const { return slots[static_cast<size_t>(i)]; }

 private:
  kivText* MakeText(int slot, int x, int width);

  std::array<kivText*, SLOTS> slots{};
  BowlerName* name = nullptr;
};

struct Bowler {
  explicit Bowler(int seat) : seat(seat) {}
  ~Bowler() { delete sheet; }
  int seat;
  BowlerScore score;
  BowlingScoreSheet* sheet = nullptr;
};

class Bowling : public GridGame {
 public:
  static constexpr int PINS = 10;
  static constexpr int TURNED = 10;
  static constexpr int FIRST_BALL = 11;
  static constexpr int SECOND_BALL = 12;
  static constexpr int MOST_BOWLERS = 4;
  static constexpr int32_t MARKER_VIEW = 2526;
  static constexpr int32_t STRIKE_SOUND = 5030;
  static constexpr uint32_t BLINK_MS = 300;

  Bowling();
  ~Bowling() override;

  int Cells() const override { return PINS; }
  int NextPile() const override { return TURNED; }
  int DiscardPile() const override { return FIRST_BALL; }
  void OnNextCardLeft() override {}
  void OnUndoToStock() override {}
  void OnUndoCard(SolCard*) override {}

  void ApplyOptions() override;
  bool GetVariantFlag(int k) override { return k == 0 && holdTwo; }
  void CreateHands() override;
  void StartPlay() override;
  int FindFoundationFor(SolCard* card) override;
  int FindTableauFor(SolCard* card) override;
  void AfterMove() override;
  bool HasMovesLeft() override { return !finished; }
  bool CanUseStock() override { return !finished; }
  bool IsUndoUnavailable() override;
  void RefreshHands() override;
  bool IsWon() override { return score > 229; }
  void UpdateBlink() override;
  void InitBowlers() override;
  int GetLastFrameScore() override;

  Bowler* GetCurrentBowler();
  int BowlerCount() const { return bowlerCount; }
  Bowler* GetBowler(int i) const { return bowlers[static_cast<size_t>(i)]; }
  bool AllPinsDown();
  int PinsHeld();
  void NextBowler();
  void ResetPins();
  void ClearUndo();
  void ShowBowlerMarker();
  void LogScores();
  kivView* Marker() const { return marker; }
  bool Finished() const { return finished; }

  bool holdTwo = false;

 protected:
  std::vector<OpenPileSpec> Layout() override;
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new BowlingHand(spec, fan); }
  void ApplyRuleOptions() override;
  void SaveCounters(SolGameRecord& record) override;
  void RestoreCounters(const SolGameRecord& record) override;

 private:
  void EmptyPiles();
  static int SeatedBowlers();

  int current = 0;
  int bowlerCount = 1;
  uint32_t blinkClock = 0;
  std::array<Bowler*, MOST_BOWLERS> bowlers{};
  kivView* marker = nullptr;
  bool finished = false;
};

}  // namespace sol
