// Shared by the bridge table's tests: the real card-games shell with the
// program's own archives, Bridge in its registry row, a signed-in person at
// game speed 0, and the way into the room.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgeroom.h"
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "Card/cardshell.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"

namespace bridgeroomtest {

class BridgeRoomWorld : public shelltest::ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The program's own archives instead of the shell tests' small tables.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
    m_poShell = MakeShell<CardShell>();
    m_poShell->RegisterGame(BRIDGE_GAME_NUMBER, new BridgeRoomInterface);
    // The shared option texts live in the Hearts table.
    gApp->m_poStringManager->LoadStrings(3103000);
    gApp->m_poStringManager->LoadStrings(BRIDGE_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
    m_nLogStart = shelltest::DebugText().size();
  }

  // Into the room with the seed, past the getting-started page.
  BridgeRoom* Enter(uint32_t seed = 7) {
    m_oDriver.EnterGame(BRIDGE_GAME_NUMBER, seed);
    if (bridgeRoom) bridgeRoom->CloseGettingStartedDialog();
    Frames(3);
    return bridgeRoom;
  }

  BridgeHandState& Hand() { return bridgeState->GetHandState(); }
  std::string Log() const { return shelltest::DebugText().substr(m_nLogStart); }

  CardShell* m_poShell = nullptr;
  size_t m_nLogStart = 0;
};

// A fresh auction with the dealer, as a new hand starts it.
inline void RestartAuction(BridgeHandState& h, int dealer) {
  h.dealer = dealer;
  bridgeState->ResetAuction();
}

}  // namespace bridgeroomtest
