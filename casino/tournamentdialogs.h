// The tournament's three dialogs: the buy-in choice that starts one, the
// small panel with the hand being played against the tournament's length,
// and the winner's announcement that ends it and returns to the setup room.
// The casino room opens and closes them (CasinoRoom).
#pragma once

#include <cstdint>

#include "kivlib/kivdialogbox.h"

class CasinoPlayer;
class kivEvent;

// Writes a tournament's choice into the casino state: the game's length in
// hands, the stake, the first hand and the game's own options read from the
// dialog that offered them.
void WriteTournamentChoice(kivDialogBox& dialog, int game, int32_t stake);
// Marks the tournament as starting, asks whether the player will choose the
// opponents, and enters the game.
void EnterTournamentGame(int game);
// A person plays a tournament only with its stake, out of the person's own
// money: one who has less is named in a message and false is the answer.
bool CanBuyIntoTournament(CasinoPlayer& player, int32_t stake);
// Every person at the table can buy in (the first who cannot is named).
bool CanEveryPersonBuyIn(int32_t stake);

class TournamentDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3200242;
  static constexpr int32_t RADIO_VIEW = 3200202;
  static constexpr int32_t BUTTON_VIEW = 3200222;
  static constexpr int OK_BUTTON = 0;
  static constexpr int CANCEL_BUTTON = 1;
  static constexpr int FIRST_STAKE = 2;
  static constexpr int STAKES = 5;
  static constexpr int STAKE_GROUP = 0;
  static constexpr int32_t STAKE_DOLLARS[STAKES] = {1000, 5000, 25000, 100000, 500000};

  explicit TournamentDialog(int game);
  ~TournamentDialog() override;
  void Init() override;
  void ButtonClicked(int id) override;
  // Writes the checked buy-in and the game's options into the casino state.
  void StartTournament();
  int GetGame() const { return m_nGame; }

 private:
  int m_nGame;
};

class TournamentStatusDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1252;
  static constexpr int HAND_TEXT = 0;

  TournamentStatusDialog();
  void Init() override;
  // The hand being played against the length, "1/25".
  void Update();
};

class TournamentWinnerDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 1255;
  static constexpr int NAME_TEXT = 0;
  static constexpr int AMOUNT_TEXT = 1;

  TournamentWinnerDialog();
  // The announcement (the winner's name), the prize in dollars, and the
  // picture's cel.
  void Init(const char* text, int32_t amount, int cel);
  // Shows the dialog and waits for its answer: messages are pumped and only
  // this dialog's plane and the room's modal step run. Headless, queued
  // messages answer it; with none left it is dismissed.
  void Run();
  // Escape or a mouse button's release dismisses it; a press does not, so
  // the click that ends the last hand cannot close it by accident.
  void HandleEvent(kivEvent& event) override;
  bool IsDone() const { return m_bDone; }

 private:
  void Dismiss();

  bool m_bDone = false;
};
