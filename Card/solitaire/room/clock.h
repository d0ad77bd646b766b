// Clock, solitaire variant 9: twelve piles of four face-down cards round a
// clock face, one face-up card in the centre and three in the stock. The
// one face-up card goes to the pile of its rank (ace at one o'clock, queen
// at twelve) or, a king, to the kings pile; a card on its own pile leaves
// the table and uncovers that pile's next card, and a king brings the next
// stock card into the centre. The fourth king ends the game; it is won with
// the other 48 cards gone. There is no undo.
#pragma once

#include "Card/solitaire/room/solstep.h"

class kivView;

namespace sol {

class ClockHand : public OpenHand {
 public:
  using OpenHand::OpenHand;
  // A clock pile takes its own rank, the kings pile kings.
  bool CanAccept(SolCard* card) override;
  // A king on the kings pile brings the next stock card into the centre.
  void AddCard(SolCard* card) override;
  // A card of another rank leaves the pile's next card face down.
  void RemoveCard(SolCard* card) override;
};

class Clock : public StepGame {
 public:
  static constexpr int CLOCK_PILES = 12;
  static constexpr int KINGS = 12;
  static constexpr int CENTRE = 13;
  static constexpr int32_t FACE_VIEW = 3101086;

  ~Clock() override;

  void ApplyOptions() override;
  void PlaceButtons() override;
  void CreateExtras() override;
  void RefreshHands() override;
  int FindTableauFor(SolCard* card) override;
  SolHand* GetStockHand() override { return GetHand(CENTRE); }
  bool IsDealDone(SolHand* hand) override { return hand == GetHand(CENTRE); }
  int GetNextDealHand(int index) override;
  void StartPlay() override;
  void AfterMove() override;
  bool IsWon() override { return score == 48; }
  bool HasMovesLeft() override { return GetHand(KINGS)->Size() < 4; }
  SolSearchState* CreateSearchState() override;
  int GetSearchDifficulty() override { return 0; }

  // The pile's top card leaves the table.
  void RemoveMatched(int pile);
  kivView* GetClockFace() const { return clockFace; }

 protected:
  std::vector<OpenPileSpec> Layout() override;
  SolHand* MakeHand(const OpenPileSpec& spec, const OpenFan& fan) override { return new ClockHand(spec, fan); }
  std::vector<bool> DealOptions() override { return {winnableDeals}; }

 private:
  kivView* clockFace = nullptr;
};

}  // namespace sol
