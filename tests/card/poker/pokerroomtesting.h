// The poker room in the real card-games shell with the program's own data:
// entering with a number of players, the ante asked, the user's dialogs
// answered through their keys, saved blocks written as the save dialog
// writes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "Card/poker/pkrgame.h"
#include "Card/poker/room/pkrbet.h"
#include "Card/poker/room/pkrdlog.h"
#include "Card/poker/room/pkrroom.h"
#include "Card/poker/room/pkrroominterface.h"
#include "host/host.h"
#include "kivlib/platform/mainwindow.h"
#include "shell/gamesaver.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"

namespace pokerroomtest {

using namespace shelltest;

class PokerRoomTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    UseProgramArchives();
  }
  void Open(const std::string& settings = "") {
    m_poShell = MakeShell<CardShell>(settings);
    m_poShell->RegisterGame(POKER_GAME_NUMBER, new PokerRoomInterface);
    gApp->m_poStringManager->LoadStrings(POKER_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
  }

  RoomPoker* Enter(int players) {
    Player* user = m_poShell->GetUser();
    user->GetSettings().m_aNumPlayers[POKER_GAME_NUMBER] = static_cast<uint8_t>(players);
    m_oDriver.EnterGame(POKER_GAME_NUMBER, 7);
    m_poRoom = dynamic_cast<RoomPoker*>(g_poCurRoom);
    if (m_poRoom) m_poRoom->CloseGettingStartedDialog();
    Frames(3);
    return m_poRoom;
  }
  PokerGame& Game() { return *m_poRoom->GetGame(); }
  bool AnteAsked() {
    AnteDialog* dialog = m_poRoom->GetAnteDialog();
    return antePending && dialog && !dialog->IsHidden();
  }
  static bool Up(const kivPlane* dialog) { return dialog && !dialog->IsHidden(); }
  bool PlayOpen() { return Up(m_poRoom->GetMakePlayDialog()) && m_poRoom->GetMakePlayDialog()->GetFoldButton()->IsShown(); }
  bool DiscardOpen() { return Up(m_poRoom->GetDiscardDialog()); }
  // A typed key, as the window hands it to the engine.
  static void Key(char key) { KeyDownEvent(nullptr, static_cast<unsigned char>(key), false, false); }
  // Plays on until the next ante is asked: the user checks or calls at each
  // play dialog (key c) and gives the discard dialog the keys (then Enter).
  bool UntilAnteAsked(const std::string& discardKeys = "") {
    return m_oDriver.RunUntil(
        [&] {
          if (PlayOpen()) {
            ++m_nPlays;
            Key('c');
            m_oDriver.RunUntil([this] { return !PlayOpen(); }, 120);
          } else if (DiscardOpen()) {
            ++m_nDiscards;
            for (char key : discardKeys) {
              Key(key);
              Frames(8);
            }
            Key(13);
            m_oDriver.RunUntil([this] { return !DiscardOpen(); }, 120);
          }
          return AnteAsked() && !m_poRoom->GetScript()->GetChild();
        },
        6000);
  }
  std::vector<uint8_t> Save() {
    std::vector<uint8_t> block(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
    m_poRoom->SaveState(block.data());
    return block;
  }
  // A saved game of this block, as the save dialog writes it.
  std::string WriteSave(const std::vector<uint8_t>& block, const std::string& name) {
    SavedGame saved;
    saved.header.whichGame = POKER_GAME_NUMBER;
    saved.players.resize(static_cast<size_t>(m_poShell->GetMaxPlayersInAnyGame()));
    saved.settings.assign(static_cast<size_t>(m_poShell->GetSizeOfGameSettings(POKER_GAME_NUMBER)), 0);
    saved.state = block;
    const std::string path = (std::filesystem::path(m_user) / name).string();
    std::ofstream(path, std::ios::binary) << WriteSavedGame(saved);
    return path;
  }

  CardShell* m_poShell = nullptr;
  RoomPoker* m_poRoom = nullptr;
  int m_nPlays = 0;
  int m_nDiscards = 0;
};

}  // namespace pokerroomtest
