// The solitaire game in the real card-games shell with the program's own
// data: the solitaire descriptor on row 16, the chooser on room 28, a
// person signed in at game speed 0.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Card/cardshell.h"
#include "Card/solitaire/room/klondike.h"
#include "Card/solitaire/room/room0sol.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solsettings.h"
#include "shell/player.h"
#include "shell/roommenus.h"
#include "tests/shell/shelltesting.h"

namespace soltest {

using namespace sol;

class SolShellTest : public shelltest::ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(SOL_GAME_NUMBER, new SolitaireRoomInterface);
    m_poShell->RegisterRoom(SOL_CHOOSER_ROOM, [] { return static_cast<kivRoom*>(new Room0Sol); });
    gApp->m_poStringManager->LoadStrings(SOL_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
    user->GetSettings().m_bWinAnimation = 0;  // a won game goes straight to its end
    m_nLogStart = restest::DebugText().size();
  }

  SolitaireRoomInterface* Descriptor() {
    return static_cast<SolitaireRoomInterface*>(m_poShell->GetRoomInterface(SOL_GAME_NUMBER));
  }

  // Enters the table with the variant and runs the quick table and the
  // deal to the play state.
  Klondike* EnterKlondike(uint32_t seed = 7) {
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = 0;
    m_oDriver.Seed(seed);
    m_poShell->GoToGame(SOL_GAME_NUMBER, SOL_DEFAULT_VARIANT, false);
    Frame();
    if (solRoom) solRoom->CloseGettingStartedDialog();
    m_oDriver.RunUntil([] { return Playing(); }, 400);
    return dynamic_cast<Klondike*>(solGame);
  }
  // Enters the table with the variant (any of the fifty) and runs its
  // deal to the play state.
  Solitaire_Game* EnterVariant(int id, uint32_t seed = 7) {
    m_oDriver.Seed(seed);
    m_poShell->GoToGame(SOL_GAME_NUMBER, id, false);
    Frame();
    if (solRoom) solRoom->CloseGettingStartedDialog();
    m_oDriver.RunUntil([] { return Playing(); }, 400);
    return solGame;
  }
  static bool Playing() {
    kivScript* script = GetSolRoomScript();
    return solRoom && script && script->GetState() == SOL_ROOM_PLAY && !script->GetChild();
  }

  std::string Log() const { return restest::DebugText().substr(m_nLogStart); }
  bool Asserted() const { return Log().find("Assert:") != std::string::npos; }

  CardShell* m_poShell = nullptr;
  size_t m_nLogStart = 0;
};

}  // namespace soltest
