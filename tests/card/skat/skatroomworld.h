// A Skat room in the real card-games shell with the program's own data, for
// the room and table tests: the shell made once, a player signed in, the
// player's Skat block written before the game is entered.
#pragma once

#include "Card/cardshell.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/room/skatroominterface.h"
#include "Card/skat/skatstate.h"
#include "shell/allcomputermode.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/gamedriver.h"

class SkatRoomWorld : public shelltest::ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
  }
  void TearDown() override {
    SetAllComputerMode(false);
    SkatRoom::SetDialogAnswer(nullptr);
    ShellWorld::TearDown();
  }
  // speed: the player's game speed (0: nothing flies, above 4 the deal too).
  SkatRoom* Enter(const SkatSettings& settings = SkatSettings(), uint32_t seed = 7, int speed = 0) {
    if (!m_poShell) {
      m_poShell = MakeShell<CardShell>("");
      m_poShell->RegisterGame(SKAT_GAME_INDEX, new SkatRoomInterface);
      gApp->m_poStringManager->LoadStrings(SKAT_GAME_ID);
      // The claim's message and the replay's question whether to bid again
      // come with other games' tables, which the program loads with every
      // game registered.
      gApp->m_poStringManager->LoadStrings(3103000);
      gApp->m_poStringManager->LoadStrings(3107000);
      Start(m_poShell);
      Player* user = m_poShell->GetUser();
      user->Init(0, PLAYER_PORTRAIT);
      user->SetProfilePath("user0.log");
    }
    Player* user = m_poShell->GetUser();
    user->GetSettings().m_nGameSpeed = speed;
    WriteGameSettingsRecord(settings, user->GetGameSettings(SKAT_GAME_INDEX), SKAT_SETTINGS_SIZE);
    m_oDriver.EnterGame(SKAT_GAME_INDEX, seed);
    m_poRoom = dynamic_cast<SkatRoom*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }
  SkatState& State() { return *m_poRoom->GetState(); }

  CardShell* m_poShell = nullptr;
  SkatRoom* m_poRoom = nullptr;
};
