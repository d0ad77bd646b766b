// The blackjack table on the casino's shell, played headless frame by frame
// with the test clock: the person at seat 0 (with a bankroll) and the
// computer gamblers beside, the person betting with the space bar and
// playing the advised action with the keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "casino/blackjack/room/blackjackroom.h"
#include "casino/casinoplayer.h"
#include "casino/resultsdialogs.h"
#include "kivlib/kivevent.h"
#include "shell/gamesettings.h"
#include "tests/casino/casinotesting.h"

class BlackjackRoomTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    if (OnProgramData()) UseCasinoArchives();
    shell = MakeCasino();
    Start(shell);
  }
  // A table drawn from the program's own pictures and texts (its menu bar
  // buttons take clicks).
  virtual bool OnProgramData() const { return false; }

  // The person at seat 0 with a bankroll, the computer gamblers beside,
  // then the table.
  BlackjackRoom* EnterTable(uint32_t seed, bool music = true, int32_t bankroll = 100000) {
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    if (!music) user->GetSettings().m_bMusicOn = user->GetSettings().m_bBackgroundNoise = 0;
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetBankroll(MakeMoney(bankroll, 0));
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, seed);
    m_oDriver.EnterGame(0, seed);
    // The test world's small string tables and missing pictures are
    // reported while the rooms are built; the table's play is checked.
    TakeReportedAsserts();
    return epoBlackjackRoom;
  }

  // A tournament of 25 hands at that stake, to start with the next table.
  CasinoState& ChooseTournament(int32_t stake) {
    CasinoState& casino = shell->GetState();
    casino.tournamentStarting = true;
    casino.tournamentStake = stake;
    casino.tournamentLength = 25;
    casino.tournamentHand = 1;
    return casino;
  }

  void Key(char key) { m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, key); }

  // The person's rule options (the table reads them as it goes).
  void SetRules(const BlackjackRules& rules) {
    ASSERT_TRUE(WriteGameSettingsRecord(rules, shell->GetCasinoPlayer(0)->GetGameSettings(0), BlackjackRules::SIZE));
  }

  // The person's part for one frame: the minimum bet with the space bar,
  // the advised action with its key, no insurance.
  void PlayThePerson(BlackjackRoom& room) {
    BlackjackState& state = *room.GetState();
    if (state.GetNextBettingSeat() == 0 && state.GetCurrentSeat() == 0) Key(' ');
    if (room.IsActionAsked()) Key("shdpr"[room.GetAI()->GetPlayAction(0)]);
    if (room.IsInsuranceAsked()) Key('n');
    // The results panel waits after each round for Continue.
    if (FinishedViewingResultsDialog* panel = room.GetResultsDialog())
      panel->ButtonClicked(FinishedViewingResultsDialog::CONTINUE_BUTTON);
  }

  // Plays until the person is asked for an action.
  bool RunToPersonsAction(BlackjackRoom& room) {
    return m_oDriver.RunUntil(
        [&] {
          if (room.IsActionAsked()) return true;
          PlayThePerson(room);
          return false;
        },
        20000);
  }

  // Plays until rounds rounds have been dealt and cleared; false when the
  // table stops moving or a card goes missing.
  bool PlayRounds(BlackjackRoom& room, int rounds) {
    BlackjackState& state = *room.GetState();
    bool dealt = false;
    int done = 0;
    for (int frame = 0; frame < rounds * 3000 && done < rounds; ++frame) {
      PlayThePerson(room);
      m_oDriver.Frame();
      if (!state.IsTableEmpty()) {
        dealt = true;
      } else if (dealt) {
        dealt = false;
        ++done;
        if (!state.IsValid()) return false;
      }
    }
    return done == rounds;
  }

  CasinoShell* shell = nullptr;
};
