// The casino's start room (3200000): the setup dialog over the table
// picture, where the player chooses a table by its minimum bet or a
// tournament by its stake; the sign-in opens while nobody plays.
#pragma once

#include <cstdint>

#include "casino/casinoroom.h"
#include "kivlib/kivdialogbox.h"

class kivDialogBox;

// What a casino game adds to the setup dialog for its tournaments.
class CasinoTournamentOptions {
 public:
  virtual ~CasinoTournamentOptions() = default;
  // The number of hands a tournament lasts.
  virtual int32_t GetTournamentHands() = 0;
  // Radio buttons of group 1 for the game's own choices.
  virtual void AddTournamentOptions(kivDialogBox& dialog) = 0;
  // Stores the choices in the casino state.
  virtual void ReadTournamentOptions(kivDialogBox& dialog) = 0;
};

class SetupDialog : public kivDialogBox {
 public:
  static constexpr int32_t PICTURE = 3200253;
  static constexpr int32_t RADIO_VIEW = 3200202;
  static constexpr int32_t BUTTON_VIEW = 3200222;
  static constexpr int OK_BUTTON = 0;
  static constexpr int QUIT_BUTTON = 1;
  static constexpr int FIRST_TOURNAMENT = 2;
  static constexpr int TOURNAMENTS = 5;
  static constexpr int FIRST_TABLE = 10;
  static constexpr int TABLES = 4;
  static constexpr int CHOICES_GROUP = 0;
  static constexpr int32_t STAKES[TOURNAMENTS] = {1000, 5000, 25000, 100000, 500000};

  explicit SetupDialog(int game);
  ~SetupDialog() override;
  void Init() override;
  void ButtonClicked(int id) override;
  // Carries out the choice; false when it is refused (the dialog stays).
  bool Confirm(int game);
  // A tournament is played with the stake from one's own bankroll: the
  // stakes above the signed-in person's bankroll are greyed, each frame.
  void UpdateStakes();
  void Doit() override;
  int GetGame() const { return m_nGame; }

 private:
  static int32_t UserBankrollDollars();
  int m_nGame;
};

// The open setup dialog, or null.
extern SetupDialog* epoSetupDialog;

class BlackJackSetupRoom : public CasinoRoom {
 public:
  static constexpr int32_t PICTURE = 5005;

  BlackJackSetupRoom();
  ~BlackJackSetupRoom() override;
  void Init() override;
  bool IsGameOver() override { return true; }
  bool ShowsBetAmounts() override { return false; }
};
