// A room that hosts a solitaire game until the solitaire room is built: its
// script runs NewGame and the deal script, then waits in the play state.
// SolTestGame is the test variant it deals: seven Klondike-like columns
// (column i gets i cards face down and one face up), four foundations and a
// waste, each with its outline.
#pragma once

#include <array>

#include "Card/cardroom.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"

namespace sol {

class SolTestHand : public SolHand {
 public:
  void SetUpHand(int index) override;
};

class SolTestGame : public Solitaire_Game {
 public:
  static constexpr int COLUMNS = 7;
  static constexpr int FOUNDATIONS = 4;
  static constexpr int PILES = COLUMNS + FOUNDATIONS + 1;
  static constexpr int FIRST_FOUNDATION = COLUMNS;
  static constexpr int WASTE = COLUMNS + FOUNDATIONS;
  static constexpr int DEALT = COLUMNS * (COLUMNS + 1) / 2;

  ~SolTestGame() override;

  void CreateHands() override;
  // In the games that deal inside PrepareDeck, the deal script is sent on
  // to its first card from here.
  void PrepareDeck() override;
  SolHand* GetHand(int index) override;
  // Klondike's order: round r lays one card on each column from r on.
  int GetNextDealHand(int index) override;
  bool IsDealDone(SolHand* hand) override;
  void StartPlay() override { MarkTime(true); }

  int dealt = 0;

 private:
  std::array<SolTestHand*, PILES> hands{};
};

class SolTestRoomScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

class SolTestRoom : public RoomSol {
 public:
  // The room's game is made after CardRoom::Init and is the current game
  // while the room lives.
  void Init() override;
  ~SolTestRoom() override;
};

}  // namespace sol
