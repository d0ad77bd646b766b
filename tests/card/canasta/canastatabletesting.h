// The Canasta table in the real card-games shell with the program's own
// data, on a fixed deal: the fixture of the table's and the lesson's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Card/canasta/canastagame.h"
#include "Card/canasta/canastastate.h"
#include "Card/canasta/room/canastadisplay.h"
#include "Card/canasta/room/canastaroom.h"
#include "Card/canasta/room/canastaroominterface.h"
#include "Card/cardshell.h"
#include "kivlib/kivevent.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/cardnotation.h"

namespace canastatable {


using namespace shelltest;
using cardtest::Card;
using cardtest::Fill;

constexpr int N = CANASTA_MAX_CARDS;

// A deal without red threes whose up-card is a black three; South leads.
const char* const kDeal =
    "CanastaSouthHand=4C 4D 5C 6D 7H 8S 9C 10D JH QS KC\r\n"
    "CanastaWestHand=4H 5D 6C 7D 8H 9S 10C JD QH KS AC\r\n"
    "CanastaNorthHand=4S 5H 6H 7C 8D 9D 10H JC QC KD AD\r\n"
    "CanastaEastHand=5S 6S 7S 8C 9H 10S JS QD KH AH AS\r\n"
    "CanastaDrawPile=3S 4C 5C 6C 7C 8C 9C 10C JC QC KC AC\r\n"
    "CanastaDealer=3\r\n";

// SetUp builds and starts the shell but enters no table. Rec, Seat, Meld and the drags go through
// the table's globals, so a test first calls Enter or opens the table from a menu.
class CanastaTableTest : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    // The links must stand before the shell is made from them. This form of create_symlink throws
    // if a link of that name already exists, which fails the test at once.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
    m_poShell = MakeShell<CardShell>(kDeal);
    m_poShell->RegisterGame(CANASTA_GAME_NUMBER, new CanastaRoomInterface);
    gApp->m_poStringManager->LoadStrings(CANASTA_GAME_ID);
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath("user0.log");
    user->GetSettings().m_nGameSpeed = 0;
    // Boxes shown up to here are counted as seen, so NewBoxes gives only what the test itself
    // brings up.
    m_nBoxes = host::Headless().ShownBoxes().size();
  }

  CanastaRoom* Enter() {
    m_oDriver.EnterGame(CANASTA_GAME_NUMBER, 7);
    // The getting-started page opens before play and is closed here, ahead of the wait for South's
    // turn.
    if (canastaRoom) canastaRoom->CloseGettingStartedDialog();
    UntilPersonActs();
    return canastaRoom;
  }
  // Seat 0 being current is not enough: a script may still run, the up-card may be unturned or a
  // replacement owed. The state pointer is tested first because there may be no table yet. False
  // means the frames ran out.
  bool UntilPersonActs(int maxFrames = 4000) {
    return m_oDriver.RunUntil(
        [] { return canastaState && canastaState->GetCurrentPlayer() == 0 && !canastaRoom->IsScriptBusy() &&
                    canastaState->m_oRecord.upCardTurned && !canastaState->m_oRecord.seats[0].owesReplacement; },
        maxFrames);
  }

  CanastaStateRecord& Rec() { return canastaState->m_oRecord; }
  CanastaPlayerDisplay* Seat(int seat) { return canastaDisplay->GetPlayer(seat); }
  CanastaMeldDisplay* Meld(int team, int row) { return canastaDisplay->GetRack(team)->GetMeld(row); }
  std::vector<host::HeadlessBackend::ShownBox> NewBoxes() {
    const auto& all = host::Headless().ShownBoxes();
    // With two boxes seen and five shown, this copies the third to fifth and moves the mark to
    // five; a second call at once returns none.
    std::vector<host::HeadlessBackend::ShownBox> out(all.begin() + static_cast<long>(m_nBoxes), all.end());
    m_nBoxes = all.size();
    return out;
  }
  // Drags a card by the mouse and lets go at the point.
  void DragTo(CanastaCardDisplay* card, int x, int y) {
    // The grab point is fixed before any event can move the card. South's columns stand 20 apart
    // and cards 30 down, so 6 and 10 stay short of the next column and card.
    const int grabX = card->GetX() + 6, grabY = card->GetY() + 10;
    m_oDriver.SendAt(EVT_MOUSE_MOVE, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_DOWN, grabX, grabY);
    m_oDriver.SendAt(EVT_MOUSE_MOVE, x, y);
    m_oDriver.SendAt(EVT_MOUSE_UP, x, y);
    Frames(1);
  }
  void Draw() {
    m_oDriver.ClickAt(CANASTA_STOCK_X + 20, CANASTA_STOCK_Y + 30);
    m_oDriver.RunUntilIdle();
  }

  CardShell* m_poShell = nullptr;
  size_t m_nBoxes = 0;
};

}  // namespace canastatable
